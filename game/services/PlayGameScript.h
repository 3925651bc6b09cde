// Game services: sign-in and achievements.
#pragma once

#include "engine/core/Component.h"

class PlayGameScript : public engine::Component {
public:
    /// Opens the achievements list (the local services show it in the window).
    static void ShowAchievementsUI();
};
