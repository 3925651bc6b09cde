// Animation controller: states with clips of sprite frames or transform keys, trigger and bool
// parameters, transitions, and events that call component methods by name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer;

/// A clip: frames shown at `fps`, optional transform keys, events at set times (seconds).
struct AnimationClip {
    std::vector<Sprite> frames;
    float fps = 8;
    /// Length in seconds; 0 means frames / fps (or the last key's time).
    float length = 0;
    bool loop = true;
    struct Key {
        float time = 0;
        Vec2 position{};
        float rotation = 0;
        Vec2 scale{1, 1};
        float alpha = 1;
        static void reflect(Fields<Key>& f);
    };
    /// Transform keys, relative to the object's pose when the state began. Empty = no transform animation.
    std::vector<Key> keys;
    struct Event {
        float time = 0;
        std::string method;
        int arg = 0;
        static void reflect(Fields<Event>& f);
    };
    std::vector<Event> events;
    float duration() const;
    static void reflect(Fields<AnimationClip>& f);
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    static void reflect(Fields<AnimatorState>& f);
};

/// From `from` ("any" = every state) to `to`, when the trigger is set, the bool has the value, or
/// (with `exitTime`) when the clip has played to its end.
struct AnimatorTransition {
    std::string from = "any";
    std::string to;
    std::string trigger;
    std::string boolName;
    bool boolValue = true;
    bool exitTime = false;
    static void reflect(Fields<AnimatorTransition>& f);
};

/// Runs on game time after the frame steps; switched off (`enabled` false) it stands still.
/// Events call registered methods on the components of its own object.
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    /// Renderer that shows the frames; its own object's when not set.
    SpriteRenderer* target = nullptr;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    /// Triggers set since the start (tests read it; nothing else should).
    const std::vector<std::string>& triggerHistory() const { return history_; }

    const std::string& currentState() const { return current_; }
    void Play(const std::string& state);

    void awake() override;
    void update() override;
    static void reflect(Fields<Animator>& f);

private:
    const AnimatorState* find(const std::string& name) const;
    void enter(const std::string& name);
    void applyPose();
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::vector<std::string> history_;
    std::string current_;
    float time_ = 0;
    Vec2 basePos_{};
    float baseRot_ = 0;
    Vec2 baseScale_{1, 1};
};

}  // namespace engine
