// A thrown dynamite or molotov: spins, and bursts where it first passes the throw target's x.
#pragma once

#include <vector>

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"

/// Bursts into `spark[Freez::kind]` (removed after 1 s) in the first frame its x is beyond
/// `Testing::pos.x`; gone without a blast after `duration` seconds.
class dynamiteArrowM : public engine::Component {
public:
    float step = 0;
    static inline int damage = 25;
    /// The blast of each explosive kind.
    std::vector<engine::Template> spark;

    void awake() override;
    void update() override;

    static void reflect(engine::Fields<dynamiteArrowM>& f);

private:
    void burst();
    float duration = 2;
    double durationF = 0;
    int thrownKind_ = -1;
};
