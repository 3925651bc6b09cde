// Translates SDL events into the game's pointer and key events, in design pixels.
#pragma once

#include <SDL.h>

#include "engine/render/sdl/Letterbox.h"

namespace engine {

class Input;

/// Where the pointer's window coordinates land in the design space: the letterbox of the
/// output, and output pixels per window point (above 1 on high-density screens).
struct PointerSpace {
    Letterbox box;
    float windowW = 1280, windowH = 720;
    float pixelsPerPoint = 1;
    Vec2 toDesign(float windowX, float windowY) const { return box.toDesign({windowX * pixelsPerPoint, windowY * pixelsPerPoint}); }
};

/// Mouse and touch become one pointer: the left mouse button, or the first finger down (other
/// fingers are ignored until it lifts; the mouse events SDL makes up from touches are dropped).
/// Escape and the phone's back key are Key::Escape, 1 to 9 (also on the keypad) Key::Digit1 ..
/// Key::Digit9, other keys Key::Other (modifiers alone are left out).
class SdlInput {
public:
    enum class Action { None, Quit, ToggleFullscreen };
    /// Pushes what `e` means into `input` and says what the window loop must do about it.
    Action translate(const SDL_Event& e, const PointerSpace& space, Input& input);

private:
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool mouseDown_ = false;
};

}  // namespace engine
