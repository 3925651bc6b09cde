// The level controller: the level number from the scene name, its label and the level's enemy total.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Text;
class SpriteRenderer;
}  // namespace engine

/// One per level scene. Its start-up runs when the scene's objects are created, so every other
/// component of the level sees `Instance`, `levelNo` and the totals from its own first frame on.
/// In a level scene it first starts the battle state afresh (`BattleState::startLevel`).
class timer : public engine::Component {
public:
    /// Level being played, 0 to 60; -1 when the scene is not a level.
    int levelNo = -1;
    /// Shows "Level No." and the number (campaign levels only).
    engine::Text* t = nullptr;
    /// The level's enemy total, drawn once at start-up.
    static inline float totalEnemyinLevel = 0;
    /// Enemies still to come: the total less one per spawn; may go below zero.
    static inline float enemy = 0;
    /// The level's background (chosen by the background component).
    engine::SpriteRenderer* bgImage = nullptr;
    /// Background choices, at least four.
    std::vector<engine::Sprite> img;
    /// The current level's controller; null once it is gone.
    static inline timer* Instance = nullptr;

    void awake() override;
    void onDestroy() override;

    /// Stores the score of level `levelNo` - 1 and raises its best score.
    void TotalScore(int score);
    void saveLevel();
    /// Loads "Level" + levelNo.
    void NextLevel();
    /// Loads "Level" + (levelNo - 1).
    void retryLevel();

    static void reflect(engine::Fields<timer>& f);
};
