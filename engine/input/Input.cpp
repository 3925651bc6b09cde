// Frame input state from queued events.
#include "engine/input/Input.h"

namespace engine {

// Turns the events queued since the last frame into this frame's state. The swap makes them the
// current batch; clearing then leaves an empty queue for new ones. Press, release and key flags
// start afresh, while the held flag and pointer position carry over from frame to frame.
void Input::beginFrame() {
    frame_.swap(queued_);
    queued_.clear();
    down_ = up_ = false;
    keys_ = 0;
    for (const InputEvent& e : frame_) {
        switch (e.type) {
            case InputEvent::Down:
                down_ = held_ = true;
                screen_ = e.screen;
                break;
            case InputEvent::Move:
                screen_ = e.screen;
                break;
            case InputEvent::Up:
                up_ = true;
                held_ = false;
                screen_ = e.screen;
                break;
            case InputEvent::KeyPress:
                keys_ |= bit(e.key);
                break;
        }
    }
}

bool Input::keyDown(Key k) const { return (keys_ & bit(k)) != 0; }

Vec2 Input::screenToWorld(Vec2 s, Vec2 c) {
    // Pixel y grows downwards and world y upwards, hence the swapped subtraction: with the camera
    // at the origin, pixel (960, 180) gives (8, 4.5).
    return {c.x + (s.x / kDesignWidth - 0.5f) * kWorldWidth, c.y + (0.5f - s.y / kDesignHeight) * kWorldHeight};
}

Vec2 Input::worldToScreen(Vec2 w, Vec2 c) {
    return {((w.x - c.x) / kWorldWidth + 0.5f) * kDesignWidth, (0.5f - (w.y - c.y) / kWorldHeight) * kDesignHeight};
}

}  // namespace engine
