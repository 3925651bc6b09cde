// Base of every behaviour: hooks the world calls and the routines a component owns.
#pragma once

#include <string_view>

#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider2D;
struct Collision2D;
/// Field lists for content (engine/content/Registry.h).
template <class T>
class Fields;

class Component {
public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    /// Switched-off components get no frame steps; other hooks still arrive.
    bool enabled = true;

    /// Hands a routine to the world; it belongs to this component's object and ends with it.
    void startRoutine(Routine routine);
    /// Ends every routine this component's object owns that was started through this component.
    void stopAllRoutines();

    // Hooks, in the order the world calls them. All default to nothing. The default frame steps
    // tell the world they are not overridden, which then stops calling them: an override must
    // not call Component::update() or Component::fixedUpdate().
    /// Creation: when the object first becomes active (spawned or loaded active, or shown later).
    virtual void awake() {}
    /// First frame: before the first frame step, at the start of the next frame.
    virtual void start() {}
    virtual void update() { noUpdate_ = true; }
    /// After each physics step.
    virtual void fixedUpdate() { noFixedUpdate_ = true; }
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onCollisionEnter(const Collision2D& /*collision*/) {}
    virtual void onParticleTrigger() {}
    /// Immediate-mode interface drawing (window only).
    virtual void onGui() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// The player quit the game while this component's object was active (see World::endRun).
    virtual void onQuit() {}
    /// Just before the component is removed with its object.
    virtual void onDestroy() {}

    /// Type name as registered for content (empty for unregistered types).
    std::string_view typeName() const { return typeName_; }

private:
    friend class World;
    friend class Object;
    Object* object_ = nullptr;
    std::string_view typeName_;
    int updateOrder_ = 0;
    long long seq_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool dead_ = false;
    bool listed_ = false;
    bool noUpdate_ = false;       // the type keeps the default update()
    bool noFixedUpdate_ = false;  // the type keeps the default fixedUpdate()
};

}  // namespace engine
