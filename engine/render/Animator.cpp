// Animation controller: state machine over clips, frame and key playback, timed events.
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Plays clips through a state machine that picks the current state. Entering a state, from
// awake(), Play() or a transition in update(), resets the clock and poses the object at once. Each
// update() then tries the transitions, advances the clock, fires the events it passed and calls
// applyPose() to write the sprite, transform and alpha. A clip without an explicit length lasts
// until its latest frame end, last key or event: 12 frames at 8 fps give 1.5 s, and an event at 2
// s stretches that to 2.
float AnimationClip::duration() const {
    if (length > 0) return length;
    float d = frames.empty() || fps <= 0 ? 0 : static_cast<float>(frames.size()) / fps;
    if (!keys.empty()) d = std::max(d, keys.back().time);
    for (const Event& e : events) d = std::max(d, e.time);
    return d;
}

void Animator::awake() {
    if (!target) target = object().get<SpriteRenderer>();
    // The base pose is taken once, before enter() can apply a key. Later states reuse it, so keyed
    // offsets do not pile up from one state to the next.
    basePos_ = transform().localPosition();
    baseRot_ = transform().localRotation();
    baseScale_ = transform().localScale();
    std::string first = defaultState.empty() && !states.empty() ? states.front().name : defaultState;
    if (!first.empty()) enter(first);
}

const AnimatorState* Animator::find(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    history_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }
void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

// A bool that was never set reads as false, and asking does not create an entry.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Play(const std::string& state) { enter(state); }

// Entering the current state again restarts it. A name with no matching state is still stored, but
// applyPose() then leaves the object as it was.
void Animator::enter(const std::string& name) {
    current_ = name;
    time_ = 0;
    applyPose();
}

void Animator::update() {
    if (current_.empty()) return;
    // Transitions: the first that applies, checked once per frame.
    for (const AnimatorTransition& t : transitions) {
        if (t.from != "any" && t.from != current_) continue;
        if (t.from == "any" && t.to == current_ && t.trigger.empty() && t.boolName.empty()) continue;
        bool go = false;
        if (!t.trigger.empty()) {
            auto it = triggers_.find(t.trigger);
            if (it != triggers_.end() && it->second) {
                // Consumed on use, so one SetTrigger() causes one transition. Until a transition
                // that can leave the current state uses it, the trigger stays set.
                it->second = false;
                go = true;
            }
        } else if (!t.boolName.empty()) {
            // The target check keeps a bool that holds its value from restarting the same state
            // every frame.
            go = GetBool(t.boolName) == t.boolValue && t.to != current_;
        } else if (t.exitTime) {
            const AnimatorState* s = find(current_);
            go = s && time_ >= s->clip.duration();
        }
        if (go) {
            enter(t.to);
            break;
        }
    }
    // Looked up again because a transition may just have changed the current state.
    const AnimatorState* s = find(current_);
    if (!s) return;
    float before = time_;
    time_ += Time::deltaTime;
    float len = s->clip.duration();
    // Events whose time falls in (before, now]; a looping clip wraps.
    std::string state = current_;
    for (const AnimationClip::Event& e : s->clip.events) {
        // With the clock going from 0.10 to 0.15, an event at 0.12 or 0.15 fires and one at 0.10
        // does not, having fired the frame before. The extra case lets an event at 0 fire on a
        // state's first update.
        bool crossed = (e.time > before || (before == 0 && e.time == 0)) && e.time <= time_;
        if (crossed) {
            if (!ComponentRegistry::invoke(object(), e.method, e.arg))
                Log::error("Animation event '" + e.method + "' has no receiver on " + object().name);
            // The called method may switch state or remove the object; the old clip's remaining
            // events and pose must not follow.
            if (current_ != state || object().removing()) return;
        }
    }
    // Subtracting keeps the overshoot: 1.03 s in a 1 s clip becomes 0.03.
    if (s->clip.loop && len > 0 && time_ >= len) time_ -= len;
    applyPose();
}

void Animator::applyPose() {
    const AnimatorState* s = find(current_);
    if (!s) return;
    const AnimationClip& c = s->clip;
    if (target && !c.frames.empty() && c.fps > 0) {
        std::size_t i = static_cast<std::size_t>(time_ * c.fps);
        // At 1.3 s and 8 fps the index is 10; with 4 frames a looping clip shows frame 2, a
        // non-looping one holds frame 3.
        i = c.loop ? i % c.frames.size() : std::min(i, c.frames.size() - 1);
        target->sprite = c.frames[i];
    }
    if (!c.keys.empty()) {
        const auto& k = c.keys;
        AnimationClip::Key a = k.front(), b = k.front();
        // Finds the keys on either side of the clock, which needs them sorted by time. Before the
        // first key or after the last, both ends are the same key, so the span is 0 and that key
        // holds.
        for (std::size_t i = 0; i < k.size(); ++i) {
            if (k[i].time <= time_) a = b = k[i];
            if (k[i].time > time_) {
                b = k[i];
                break;
            }
        }
        float span = b.time - a.time;
        float u = span > 0 ? std::clamp((time_ - a.time) / span, 0.f, 1.f) : 0.f;
        auto lerp = [u](float x, float y) { return x + (y - x) * u; };
        transform().setLocalPosition(basePos_ + Vec2{lerp(a.position.x, b.position.x), lerp(a.position.y, b.position.y)});
        transform().setLocalRotation(baseRot_ + lerp(a.rotation, b.rotation));
        transform().setLocalScale({baseScale_.x * lerp(a.scale.x, b.scale.x), baseScale_.y * lerp(a.scale.y, b.scale.y)});
        if (target) target->color.a = lerp(a.alpha, b.alpha);
    }
}

void AnimationClip::Key::reflect(Fields<Key>& f) {
    f.field("time", &Key::time).field("position", &Key::position).field("rotation", &Key::rotation).field("scale", &Key::scale).field("alpha", &Key::alpha);
}
void AnimationClip::Event::reflect(Fields<Event>& f) { f.field("time", &Event::time).field("method", &Event::method).field("arg", &Event::arg); }
void AnimationClip::reflect(Fields<AnimationClip>& f) {
    f.field("frames", &AnimationClip::frames)
        .field("fps", &AnimationClip::fps)
        .field("length", &AnimationClip::length)
        .field("loop", &AnimationClip::loop)
        .field("keys", &AnimationClip::keys)
        .field("events", &AnimationClip::events);
}
void AnimatorState::reflect(Fields<AnimatorState>& f) { f.field("name", &AnimatorState::name).field("clip", &AnimatorState::clip); }
void AnimatorTransition::reflect(Fields<AnimatorTransition>& f) {
    f.field("from", &AnimatorTransition::from)
        .field("to", &AnimatorTransition::to)
        .field("trigger", &AnimatorTransition::trigger)
        .field("bool", &AnimatorTransition::boolName)
        .field("value", &AnimatorTransition::boolValue)
        .field("exitTime", &AnimatorTransition::exitTime);
}
void Animator::reflect(Fields<Animator>& f) {
    f.field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("defaultState", &Animator::defaultState)
        .field("target", &Animator::target)
        .field("enabled", &Animator::enabled);
}

EDGEGUARD_COMPONENT(Animator);

}  // namespace engine
