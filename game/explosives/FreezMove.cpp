// The explosive drag icon's movement.
#include "game/explosives/FreezMove.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/explosives/Freez.h"
#include "game/player/PointerAim.h"

// Each frame the icon covers a fixed share of the distance left, so it slows as it nears its
// target. A held pointer takes precedence over the way home, and with neither in force the icon
// stays put.
void FreezMove::awake() { home_ = transform().position(); }

void FreezMove::update() {
    engine::Vec2 target;
    if (world().input().pointerHeld()) {
        mousposition = pointerWorldPoint(world());
        target = mousposition;
    } else if (Freez::isFreezPanel) {
        target = ExploActualPos ? ExploActualPos->transform.position() : home_;
    } else {
        return;
    }
    // A share above 1 would overshoot the target and a negative one would move the icon away from
    // it.
    const float share = std::clamp(moveSpeed, 0.f, 1.f);
    // With a share of 0.1, an icon 10 units away moves 1 unit, then 0.9, then 0.81.
    const engine::Vec2 p = transform().position();
    transform().setPosition(p + (target - p) * share);
}

void FreezMove::reflect(engine::Fields<FreezMove>& f) {
    f.field("ExploActualPos", &FreezMove::ExploActualPos).field("mousposition", &FreezMove::mousposition).field("moveSpeed", &FreezMove::moveSpeed);
}

EDGEGUARD_COMPONENT(FreezMove);
