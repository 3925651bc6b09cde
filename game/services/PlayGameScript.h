// Game services: sign-in and achievements, over the active GameServices.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

class PlayGameScript : public engine::Component {
public:
    void start() override;
    void SignIn();
    void OnConnetionResponse(bool authenticated);
    static void SignOut();
    /// Reports `id` at 100 % and logs the account's answer; `answered` then hears it too.
    static void UnlockAchievement(const std::string& id, std::function<void(bool)> answered = {});
    static void IncrementAchievement(const std::string& id, int stepsToIncrement);
    static void ShowAchievementsUI();
    static void AddScoreToLeaderboard(const std::string& leaderboardId, long long score);
    static void ShowLeaderboardsUI();
    static void reflect(engine::Fields<PlayGameScript>& f);
};
