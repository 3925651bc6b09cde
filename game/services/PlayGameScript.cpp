// Sign-in at start, unlock reports, the achievements list.
#include "game/services/PlayGameScript.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "game/services/GameServices.h"

using engine::Log;

// Forwards sign-in, achievement and leaderboard requests to whichever account
// GameServices::active() returns at the time of the call. start() initializes that account before
// asking it to sign in. The class keeps no state of its own, so its static methods work without an
// instance.
void PlayGameScript::start() {
    GameServices::active().initialize();
    SignIn();
}

void PlayGameScript::SignIn() {
    GameServices::active().authenticate([](bool) {});
    // Reports the state at the moment of the request, not the outcome of the sign-in.
    OnConnetionResponse(GameServices::active().authenticated());
}

void PlayGameScript::OnConnetionResponse(bool authenticated) { Log::info(authenticated ? "Connected" : "Failed"); }

void PlayGameScript::SignOut() {
    GameServices::active().authenticate([](bool) {});
    GameServices::active().signOut();
}

void PlayGameScript::UnlockAchievement(const std::string& id, std::function<void(bool)> answered) {
    // The callback owns `answered`, because the account may reply after this method has returned.
    GameServices::active().reportProgress(id, 100, [answered = std::move(answered)](bool ok) {
        Log::info(std::string("Achievement Unlocked") + (ok ? "True" : "False"));
        if (answered) answered(ok);
    });
}

void PlayGameScript::IncrementAchievement(const std::string& id, int steps) { GameServices::active().increment(id, steps, [](bool) {}); }

void PlayGameScript::ShowAchievementsUI() {
    if (GameServices::active().authenticated()) {
        GameServices::active().showAchievements();
        return;
    }
    // Asks for a sign-in but does not open the list once it succeeds; the player has to ask again.
    // The log line below is written without looking at the answer.
    GameServices::active().authenticate([](bool) {});
    Log::info("Authentication Failed");
}

void PlayGameScript::AddScoreToLeaderboard(const std::string& board, long long score) {
    // A score reached while signed out is dropped, not queued for later.
    if (!GameServices::active().authenticated()) return;
    GameServices::active().reportScore(score, board, [](bool ok) { Log::info(std::string("Reported score to leaderboard") + (ok ? "True" : "False")); });
}

void PlayGameScript::ShowLeaderboardsUI() {
    if (GameServices::active().authenticated()) {
        GameServices::active().showLeaderboards();
        return;
    }
    GameServices::active().authenticate([](bool) {});
    Log::info("Authentication Failed");
}

void PlayGameScript::reflect(engine::Fields<PlayGameScript>& f) {
    f.method("SignIn", &PlayGameScript::SignIn);
}

EDGEGUARD_COMPONENT(PlayGameScript);
