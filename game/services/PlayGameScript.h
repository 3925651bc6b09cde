// Game services: sign-in and achievements, over the active GameServices.
#pragma once

#include <string>

#include "engine/core/Component.h"

class PlayGameScript : public engine::Component {
public:
    void start() override;
    void SignIn();
    void OnConnetionResponse(bool authenticated);
    static void SignOut();
    static void UnlockAchievement(const std::string& id);
    static void IncrementAchievement(const std::string& id, int stepsToIncrement);
    static void ShowAchievementsUI();
    static void AddScoreToLeaderboard(const std::string& leaderboardId, long long score);
    static void ShowLeaderboardsUI();
    static void reflect(engine::Fields<PlayGameScript>& f);
};
