// SDL event translation: one pointer for mouse and touch, Escape and back, quit and fullscreen.
#include "engine/render/sdl/SdlInput.h"

#include "engine/input/Input.h"

namespace engine {

namespace {

// Modifier keys alone mean nothing to the game.
bool keyOf(SDL_Keycode sym, Key& out) {
    // The digit codes run without gaps, so SDLK_4 is 3 past SDLK_1 and becomes digit 4. Zero lies
    // outside both ranges and ends up as Key::Other.
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) out = Key::Escape;
    else if (sym >= SDLK_1 && sym <= SDLK_9) out = digitKey(static_cast<int>(sym - SDLK_1) + 1);
    else if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) out = digitKey(static_cast<int>(sym - SDLK_KP_1) + 1);
    else if ((sym >= SDLK_LCTRL && sym <= SDLK_RGUI) || sym == SDLK_CAPSLOCK || sym == SDLK_NUMLOCKCLEAR || sym == SDLK_UNKNOWN) return false;
    else out = Key::Other;
    // On false, `out` is left unset, so callers may read it just after a true result.
    return true;
}

}  // namespace

SdlInput::Action SdlInput::translate(const SDL_Event& e, const PointerSpace& space, Input& input) {
    switch (e.type) {
        case SDL_QUIT:
            return Action::Quit;
        case SDL_KEYDOWN:
            // A held key counts as one press. Repeats would also flip fullscreen back and forth
            // while F11 is down.
            if (e.key.repeat) return Action::None;
            // Tested before keyOf, which would pass F11 to the game as Key::Other.
            if (e.key.keysym.sym == SDLK_F11) return Action::ToggleFullscreen;
            if (Key k; keyOf(e.key.keysym.sym, k)) input.push({InputEvent::KeyPress, {}, k});
            return Action::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse and finger shut each other out: whichever goes down first owns the pointer
            // until it lifts, so mouseDown_ and fingerDown_ are not both true.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) return Action::None;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Keeps presses and releases in pairs: a release whose press was ignored is dropped as
            // well.
            if (down == mouseDown_) return Action::None;
            mouseDown_ = down;
            input.push({down ? InputEvent::Down : InputEvent::Up, space.toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            return Action::None;
        }
        case SDL_MOUSEMOTION:
            // Moves pass through with no button held, so the game also sees a hovering mouse.
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return Action::None;
            input.push({InputEvent::Move, space.toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            return Action::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A finger that lands while the mouse is held is not remembered, so its later moves
            // and its lift are ignored too, even after the mouse is released.
            if (mouseDown_) return Action::None;
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown_) return Action::None;
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
            } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
                return Action::None;
            }
            // Finger positions are fractions of the window.
            Vec2 p = space.toDesign(e.tfinger.x * space.windowW, e.tfinger.y * space.windowH);
            InputEvent::Type t = e.type == SDL_FINGERDOWN ? InputEvent::Down : e.type == SDL_FINGERUP ? InputEvent::Up : InputEvent::Move;
            // Cleared on the owner's lift so that the next finger to land can take over. Fingers
            // already resting on the screen do not.
            if (t == InputEvent::Up) fingerDown_ = false;
            input.push({t, p});
            return Action::None;
        }
        default:
            return Action::None;
    }
}

}  // namespace engine
