// The drop-zone test: grants the fire permission and tells a drag it reached the battlefield.
#pragma once

#include <vector>

#include "engine/core/Component.h"

/// On the battlefield's drop zone (tagged "FreezCollider"). Each frame the pointer is held, a
/// point query under it: nothing there clears `WeaponsUpdate::underPanel`; the drop zone or an
/// enemy among the colliders there sets it and clears `Freez::isFreezPanel`; anything else
/// changes nothing. Runs before `WeaponsUpdate` in the frame, so a press on the battlefield
/// fires in its own frame.
class FreezCollider : public engine::Component {
public:
    void update() override;

private:
    std::vector<engine::Collider2D*> hits_;  // scratch for the point query, reused
};
