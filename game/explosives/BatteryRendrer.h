// Spawns one battery line per ground enemy while the battery flag is set.
#pragma once

#include <vector>

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"

class EnemyM;

/// One per level. While `Freez::isBattery` is set, every ground enemy that has no line yet gets
/// one `BRendrer` object (at the template's own position) and is marked (`EnemyM::isBattery`).
class BatteryRendrer : public engine::Component {
public:
    /// Template of a battery-line object.
    engine::Template BRendrer;

    void update() override;
    static void reflect(engine::Fields<BatteryRendrer>& f);

private:
    std::vector<EnemyM*> enemy;
};
