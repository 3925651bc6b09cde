// Bar fills: an enemy's health, the player's health and the enemies still to come.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class UIRect;
}  // namespace engine

/// Each setter writes cur / max to its image as it is: fills below 0 or above 1 are not clamped.
class StatusIndicator : public engine::Component {
public:
    engine::Image* contentOfEnemy = nullptr;
    engine::Image* contentOfPlayer = nullptr;
    engine::Image* contentOfEnemySpawn = nullptr;
    engine::Image* StopBoard = nullptr;
    engine::UIRect* healthBarRect = nullptr;

    void awake() override;

    void setHealthEnemy(int _cur, int _max);
    void setHealthPlayer(int _cur, int _max);
    /// The remaining-enemies bar: full at the level start, one part less per spawned enemy.
    void totalEnemyinLevel(float _cur, float _max);
    /// Only logs the fraction.
    void stopBoardHealth(int _cur, int _max);

    static void reflect(engine::Fields<StatusIndicator>& f);
};
