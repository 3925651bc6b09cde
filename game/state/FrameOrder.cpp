// The frame-step order between component types: lower runs first, unlisted types are 0.
#include "engine/core/World.h"

namespace {

struct FrameOrder {
    FrameOrder() {
        // The drop-zone test grants the fire permission before the fire test reads it, so a
        // press on the battlefield fires in its own frame.
        engine::World::setUpdateOrder("FreezCollider", -20);
        engine::World::setUpdateOrder("WeaponsUpdate", -10);
        // An explosive armed by its key takes the press the drop-zone test saw, before the fire test.
        engine::World::setUpdateOrder("KeyShortcuts", -15);
        // A shown panel takes Escape before the scene's own Escape (pause, quit dialog, back).
        engine::World::setUpdateOrder("EscapeCloses", -30);
        // Animations step after every game component, so that their events see this frame's state.
        engine::World::setUpdateOrder("Animator", 1000);
    }
};

const FrameOrder frameOrder;

}  // namespace
