// A blast that hurts: damages, and may set burning, the ground enemies and birds that touch it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

/// On a blast template with a trigger collider (the oil can's spark). Each ground enemy ("enemy")
/// and bird ("enemyBird") that the blast touches takes `damage` once and, with `burn`, starts
/// burning as a molotov's blast sets it.
class SparkBlast : public engine::Component {
public:
    int damage = 0;
    bool burn = false;

    void onTriggerEnter(engine::Collider2D& c) override;
    static void reflect(engine::Fields<SparkBlast>& f);
};
