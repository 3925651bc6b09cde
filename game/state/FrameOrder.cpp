// The frame-step order between component types: lower runs first, unlisted types are 0.
#include "engine/core/World.h"

namespace {

struct FrameOrder {
    FrameOrder() {
        // The drop-zone test grants the fire permission before the fire test reads it, so a
        // press on the battlefield fires in its own frame.
        engine::World::setUpdateOrder("FreezCollider", -20);
        engine::World::setUpdateOrder("WeaponsUpdate", -10);
        // Animations step after every game component, so that their events see this frame's state.
        engine::World::setUpdateOrder("Animator", 1000);
    }
};

const FrameOrder frameOrder;

}  // namespace
