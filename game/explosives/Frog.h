// The frog defense that bites birds with its tongue.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/state/BattleFlags.h"

class DrawLine;
class EnemyBird;

/// On the frog; its trigger collider is its reach. A bird entering the reach gets the tongue and,
/// 0.5 s later, a bite of 25 (100 with the crossbow as the current gun), unless the tongue went in
/// first (`isLineDraw` cleared: another bite ended, or a bird was removed).
class Frog : public engine::Component {
public:
    /// The frog's tongue is out towards a bird (shared).
    static inline bool& isLineDraw = battle::Frog.isLineDraw;
    /// The bird the tongue aims at.
    static inline engine::ObjRef pos{};

    static constexpr int kBite = 25;
    static constexpr int kCrossbowBite = 100;
    static constexpr double kBiteDelay = 0.5;

    void start() override;
    void onTriggerEnter(engine::Collider2D& other) override;
    /// The bite on `enemyBird`, 0.5 s after it entered the reach.
    engine::Routine delay(engine::Ref<EnemyBird> enemyBird);
    static void reflect(engine::Fields<Frog>& f);

private:
    engine::Ref<DrawLine> dl;
};
