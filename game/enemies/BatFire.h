// The bat's firing schedule: shots at random whole-second intervals, held while birds are frozen.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class BatUpdate;

class BatFire : public engine::Component {
public:
    /// Exclusive upper bound, in whole seconds, of the wait between bat shots; shared by all bats
    /// and kept across scenes (0 until a level sets it).
    static inline int batFireSpeed = 0;
    /// The gun it fires through; the object's own BatUpdate when not set.
    engine::Ref<BatUpdate> bu;

    void start() override;
    /// Waits 0 .. batFireSpeed − 1 s, shoots unless birds are frozen, and starts again.
    engine::Routine batFire();
    void againShoot();

    /// The wait bound a scene sets: 8 for "Level0".."Level15", 4 for "Level16".."Level60" and
    /// "QuickPlay"; -1 for any other scene (the bound is kept).
    static int speedForScene(const std::string& scene, int* levelNo = nullptr);

    static void reflect(engine::Fields<BatFire>& f);
};
