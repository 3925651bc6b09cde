// The autoplay bot: plays levels through pointer input alone, as a sensible player would.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace app {

struct AutoplaySettings {
    /// Frames from one tap to the next (a tap is a press and, one frame later, its release).
    int tapEvery = 8;
    /// Frames between two explosive drags, and between two reload boosts.
    int explosiveEvery = 180;
    int boostEvery = 1260;
    /// Enemies within this many world units of one another make a group; explosives go on groups
    /// of at least `minGroup`.
    float groupRadius = 3.f;
    int minGroup = 3;
    /// The stop barrier goes on its group, but never right of this x: enemies it holds stay in
    /// reach of the guns.
    float barrierMaxX = 4.f;
    /// Enemies on the field before a boost is worth it.
    int boostMinTargets = 3;
    /// Frames a result panel is shown before the bot presses its button.
    int panelWait = 60;
};

/// Each frame, after the world's step, the bot looks at the scene (objects by tag and name, their
/// positions, labels and buttons; names in app/BotContract.h) and queues the next frame's pointer
/// events into world.input(). It never calls game code, so a recording of its input replays the
/// same game without it. Everything it decides follows from the world and its own frame count.
class Autoplay {
public:
    explicit Autoplay(AutoplaySettings settings = {}) : s_(settings) {}

    /// Looks at the world after a frame and queues the input for the next one.
    void act(engine::World& world);

    struct Counts {
        int taps = 0, gunChanges = 0, explosives = 0, boosts = 0, panelPresses = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    using Frame = std::vector<engine::InputEvent>;
    void newLevel();
    bool handlePanels(engine::World& world);
    bool changeGun(engine::World& world);
    bool useBoost(engine::World& world, const std::vector<engine::Object*>& targets);
    bool useExplosive(engine::World& world, const std::vector<engine::Object*>& targets);
    bool tapTarget(engine::World& world, const std::vector<engine::Object*>& targets);
    void tap(engine::Vec2 screen);
    void drag(engine::Vec2 fromScreen, engine::Vec2 toWorld);

    AutoplaySettings s_;
    Counts counts_;
    std::deque<Frame> gesture_;  // events of the coming frames of a tap or drag in progress
    long long frame_ = 0;
    std::string scene_;
    int gun_ = 0;  // the gun the bot believes is current
    long long nextTap_ = 0, nextExplosive_ = 0, nextBoost_ = 0, panelSince_ = -1;
    int nextExplosiveType_ = 1;
};

/// The leading whole number of a label ("12", "2x", " 7 left"); -1 when it has none.
int leadingNumber(const std::string& text);

}  // namespace app
