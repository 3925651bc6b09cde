// The benchmarks' game session: content loader as the scene source, the bot after each step, outcomes.
#include "bench/PlaySession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/BotContract.h"
#include "app/StateDump.h"
#include "engine/audio/Audio.h"
#include "engine/content/Loader.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/state/PrefsClass.h"
#include "game/state/StateSummary.h"

namespace benchplay {

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// An object counts only when it is active together with its parents and not already on its way
// out, so a panel that exists but is hidden does not match.
bool shown(const engine::World& world, std::string_view name) {
    for (const engine::Object* o : world.objects())
        if (!o->removing() && o->name == name && o->activeInHierarchy()) return true;
    return false;
}

}  // namespace

std::vector<std::pair<std::string, int>> armedPlayer() {
    using P = PrefsClass;
    std::vector<std::pair<std::string, int>> keys{
        {P::forallFirst, 1}, {P::Reapers, 5}, {P::shotGunClip, 6}, {P::Level, 60},
    };
    // Stocks at the shop's maximum amounts.
    const int gunStock[] = {0, 150, 120, 100};
    // Numbers in the keys start at 1 and the arrays at 0, hence n - 1: gun 2 gets 150. Gun 1 gets
    // no stock key, so the leading 0 in gunStock is never written.
    for (int n = 1; n <= 4; ++n) {
        keys.emplace_back(P::key(P::opnImagwWeapons, n), 1);
        if (n > 1) keys.emplace_back(P::key(P::NoOfWeapons, n), gunStock[n - 1]);
    }
    const int explosiveStock[] = {20, 20, 15, 15, 15, 10, 10};
    for (int n = 1; n <= 7; ++n) {
        keys.emplace_back(P::key(P::openImageExplosives, n), 1);
        keys.emplace_back(P::key(P::NoOfExploisves, n), explosiveStock[n - 1]);
    }
    // The index is the slot and the value the gun in it: slot 2 holds gun 3. The explosive slots
    // below work the same way.
    const int gunSlots[] = {1, 3, 4};
    for (int s = 1; s <= 3; ++s) keys.emplace_back(P::key(P::equipWeapons, s), gunSlots[s - 1]);
    const int explosiveSlots[] = {3, 4, 5, 7};
    for (int s = 1; s <= 4; ++s) keys.emplace_back(P::key(P::equipExplosives, s), explosiveSlots[s - 1]);
    return keys;
}

// The time, random and audio settings are static, shared by the whole process, so a second session
// would reset them under the first. errorsScope_ is built from errors_, which is therefore
// declared before it.
Session::Session(engine::ProgressStore& store, std::uint64_t seed) : errorsScope_(errors_) {
    engine::Time::fixedDelta = 1.0 / 60.0;
    engine::Time::reset();
    engine::Random::seed(seed);
    auto silent = std::make_unique<engine::NullAudio>();
    silent->record = false;  // a campaign would keep every play
    engine::Audio::setBackend(std::move(silent));
    world_.setStore(&store);
    engine::ContentLoader& content = engine::ContentLoader::instance();
    // The first callback tells the world whether a scene exists and the second builds it. The
    // second dereferences the lookup without a check, so it relies on the name being a known one.
    world_.setSceneSource([&content](const std::string& name) { return content.sceneExists(name); },
                          [&content](engine::World& w, const std::string& name) { engine::ContentLoader::build(w, *content.scene(name)); });
}

Session::~Session() = default;

// An unknown name returns before anything is touched, so the current scene and bot stay as they
// were.
bool Session::load(const std::string& scene) {
    if (!engine::ContentLoader::instance().sceneExists(scene)) return false;
    // A result panel leaves the scale at 0, and play stops on 0, so without this the next attempt
    // would end after its first frame.
    engine::Time::timeScale = 1;
    // A new bot for each load, which also restarts its counts.
    bot_.emplace();
    return world_.loadSceneNow(scene);
}

// Needs a successful load first, as that is what creates the bot used here.
Attempt Session::play(long long frameCap, bool keepFrameTimes) {
    Attempt a;
    // Reserving up front keeps reallocation out of the run; the 100000 limit keeps a huge cap from
    // claiming memory for frames that may never be played.
    if (keepFrameTimes) a.frameUs.reserve(static_cast<std::size_t>(std::min(frameCap, 100000LL)));
    while (a.frames < frameCap && !world_.quitRequested()) {
        const auto start = Clock::now();
        world_.step();
        const double us = microsSince(start);
        a.stepUs += us;
        if (keepFrameTimes) a.frameUs.push_back(us);
        ++a.frames;
        // Checked before the bot acts, so it does not touch the result panel. The frame that ended
        // the level is already counted.
        if (engine::Time::timeScale == 0) break;
        const auto botStart = Clock::now();
        bot_->act(world_);
        a.botUs += microsSince(botStart);
    }
    // The order decides: a quit wins over a frozen game, and "timeout" is left for a game that was
    // still running at the cap.
    a.outcome = world_.quitRequested() ? "quit" : engine::Time::timeScale == 0 ? outcome() : "timeout";
    return a;
}

// The bot gives no input here, so the scenes have to move on by themselves. A quit also returns
// false.
bool Session::playUntilScene(const std::string& scene, long long frameCap) {
    for (long long f = 0; f < frameCap && !world_.quitRequested(); ++f) {
        world_.step();
        if (world_.sceneName() == scene) return true;
    }
    return false;
}

// The panels decide first. If neither shows, the game state does: a next wave of -1 is a win and
// health of 0 or less a loss.
std::string Session::outcome() {
    namespace bc = botcontract;
    if (shown(world_, bc::kLevelCompletePanel)) return "won";
    if (shown(world_, bc::kLevelFailedPanel)) return "lost";
    nlohmann::json s = nlohmann::json::object();
    StateSummary::fill(s);
    // The defaults, 0 here and 1 for health below, make a missing field count as neither won nor
    // lost.
    if (s.contains("spawner") && s["spawner"].is_object() && s["spawner"].value("nextWave", 0) == -1) return "won";
    if (s.contains("player") && s["player"].is_object() && s["player"].value("health", 1) <= 0) return "lost";
    return "still";
}

std::string Session::describe() {
    nlohmann::json s = app::stateSummary(world_, 0);
    nlohmann::json out = {{"scene", s["scene"]}, {"timeScale", s["timeScale"]}, {"spawner", s["spawner"]}, {"player", s["player"]},
                          {"tags", s["tags"]}, {"totalEnemyinLevel", s["totalEnemyinLevel"]}};
    return out.dump();
}

// /proc exists on Linux; where the file cannot be opened the result is 0. strtol skips the blanks
// after the label and stops at the unit.
long peakRssKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

double percentile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Ranks start at 1 and indexes at 0: with 200 samples and q = 0.99 the rank is 198 and the
    // index 197. q = 0 gives rank 0, which is taken as the first sample, and q = 1 gives the
    // largest.
    const double rank = std::ceil(q * static_cast<double>(samples.size()));
    const std::size_t i = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return samples[std::min(i, samples.size() - 1)];
}

}  // namespace benchplay
