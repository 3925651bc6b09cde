// Local game services: sign-in after a moment, unlocks kept in the store, the list as an overlay.
#include "game/services/GameServices.h"

#include "engine/content/Loader.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"

namespace {
// Holds the one active services object, created as the local kind on first use and replaceable
// through setActive. The local kind treats sign-in as a deadline in unscaled time and keeps
// unlocks in the current world's store.
std::unique_ptr<GameServices>& slot() {
    static std::unique_ptr<GameServices> s = std::make_unique<LocalGameServices>();
    return s;
}
}  // namespace

GameServices& GameServices::active() { return *slot(); }
// Null brings back a fresh local service. The old object is destroyed, so references taken from
// active() must not be kept across this call.
void GameServices::setActive(std::unique_ptr<GameServices> s) { slot() = s ? std::move(s) : std::make_unique<LocalGameServices>(); }

void LocalGameServices::authenticate(std::function<void(bool)> done) {
    // Repeated calls do not move the deadline. With a wait of 2 s, a call at 10 s answers false at
    // once, and authenticated() turns true at 12 s.
    if (signedInAt_ < 0) signedInAt_ = engine::Time::unscaledTime + signInSeconds;
    if (done) done(authenticated());
}

bool LocalGameServices::authenticated() const { return signedInAt_ >= 0 && engine::Time::unscaledTime >= signedInAt_; }

void LocalGameServices::reportProgress(const std::string& id, double percent, std::function<void(bool)> done) {
    engine::World* w = engine::World::current();
    // Partial progress is refused: 99 percent writes nothing and answers false.
    bool ok = authenticated() && w && w->hasStore() && percent >= 100;
    if (ok) w->store().SetInt(unlockKey(id), 1);
    if (done) done(ok);
}

bool LocalGameServices::unlocked(const std::string& id) const {
    engine::World* w = engine::World::current();
    return w && w->hasStore() && w->store().GetInt(unlockKey(id)) != 0;
}

// Keeps no count; the answer only tells whether the player is signed in.
void LocalGameServices::increment(const std::string&, int, std::function<void(bool)> done) {
    if (done) done(authenticated());
}

void LocalGameServices::reportScore(long long, const std::string&, std::function<void(bool)> done) {
    if (done) done(authenticated());
}

void LocalGameServices::showAchievements() {
    if (engine::World::current()) engine::Instantiate(engine::loadTemplate("prefab/ui/AchievementsList"));
}

void LocalGameServices::showLeaderboards() {}
// A negative time means signed out. Stored unlocks remain, and the next authenticate starts a new
// wait.
void LocalGameServices::signOut() { signedInAt_ = -1; }
