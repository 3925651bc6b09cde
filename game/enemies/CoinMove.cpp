// Coin flight: 20 units per second towards the target, then resting on it.
#include "game/enemies/CoinMove.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {
// Moves the object towards its target at constant speed once moveT() has set the flag. update()
// reads the target's position anew each frame, so a moving target is followed; a frame of 0.05 s
// allows a step of 20 * 0.05 = 1 unit.
constexpr float kCoinSpeed = 20;
}

void CoinMove::moveT() { isMove = true; }

void CoinMove::update() {
    if (!isMove || !target) return;
    engine::Vec2 to = target->transform.position();
    transform().setPosition(engine::Vec2::moveTowards(transform().position(), to, kCoinSpeed * engine::Time::deltaTime));
    transform().localZ = 0;
}

void CoinMove::reflect(engine::Fields<CoinMove>& f) { f.field("target", &CoinMove::target).method("moveT", &CoinMove::moveT); }

EDGEGUARD_COMPONENT(CoinMove);
