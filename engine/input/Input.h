// Pointer (mouse or touch) and key state of the current frame, fed by a backend or a script.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Design space of the user interface and of screen coordinates.
inline constexpr float kDesignWidth = 1280.f;
inline constexpr float kDesignHeight = 720.f;
/// World units the camera shows.
inline constexpr float kWorldWidth = 32.f;
inline constexpr float kWorldHeight = 18.f;

/// Escape is also the phone's back key; Other is any key without a meaning of its own.
enum class Key { Escape, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Other };
/// Key::Digit1 .. Key::Digit9 for n = 1 .. 9.
inline Key digitKey(int n) { return static_cast<Key>(static_cast<int>(Key::Digit1) + n - 1); }

/// One input event in design pixels (origin top-left).
struct InputEvent {
    enum Type { Down, Move, Up, KeyPress } type = Move;
    Vec2 screen{};
    Key key = Key::Escape;
};

class Input {
public:
    /// Queues an event for the next frame (backends and scripted input call this).
    void push(const InputEvent& e) { queued_.push_back(e); }
    /// Applies queued events: called once at the start of each frame.
    void beginFrame();

    /// The primary pointer went down in this frame ("Fire1" pressed).
    bool pointerDown() const { return down_; }
    /// The pointer is down, or went down in this frame: a press released within the same frame (a
    /// quick tap, a synthetic click) still counts as held for that frame.
    bool pointerHeld() const { return held_ || down_; }
    bool pointerUp() const { return up_; }
    /// Pointer position in design pixels.
    Vec2 pointerScreen() const { return screen_; }
    bool keyDown(Key k) const;
    /// Any key went down in this frame.
    bool anyKeyDown() const { return keys_ != 0; }
    /// Later readers in this frame no longer see `k` (a panel that Escape closed).
    void consumeKey(Key k) { keys_ &= ~bit(k); }

    /// Events applied this frame, in order (the UI event system reads them).
    const std::vector<InputEvent>& frameEvents() const { return frame_; }

    /// Design pixels to world units for the main camera at `cameraCenter`.
    static Vec2 screenToWorld(Vec2 screen, Vec2 cameraCenter = {});
    static Vec2 worldToScreen(Vec2 world, Vec2 cameraCenter = {});

private:
    std::vector<InputEvent> queued_, frame_;
    static unsigned bit(Key k) { return 1u << static_cast<unsigned>(k); }
    bool down_ = false, held_ = false, up_ = false;
    unsigned keys_ = 0;
    Vec2 screen_{};
};

}  // namespace engine
