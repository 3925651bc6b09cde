// The frame-step order between component types: lower runs first, unlisted types are 0.
#include "engine/core/World.h"

namespace {

struct FrameOrder {
    FrameOrder() {
        // Animations step after every game component, so that their events see this frame's state.
        engine::World::setUpdateOrder("Animator", 1000);
    }
};

const FrameOrder frameOrder;

}  // namespace
