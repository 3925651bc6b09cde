// The running game: objects of the loaded scene, the frame loop, spawning, removal and finding.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class PhysicsWorld;
class Input;
class ProgressStore;
class Audio;
class EventSystem;

/// Wall time spent in each phase of World::step, in microseconds summed over frames.
struct FrameProfile {
    double input = 0;        // time, input, UI events
    double firstFrames = 0;  // start() of new components
    double frameSteps = 0;   // update()
    double routines = 0;
    double physics = 0;      // transform sync, the Box2D step, bodies back into transforms
    double fixedSteps = 0;   // fixedUpdate()
    double contacts = 0;     // trigger and collision hooks
    double removals = 0;
    double sceneLoad = 0;    // and afterFrame (drawing)
    long long frames = 0;
};

/// One world exists at a time; `World::current()` reaches it. Objects, spawns and removals
/// go through it; structural changes made during a frame take effect at phase boundaries.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current() { return current_; }
    static World& get() { return *current_; }

    // --- objects ----------------------------------------------------------------
    /// A new active root object. Its components are created as they are added.
    Object* createObject(std::string name);
    /// Removes the object (and its children) at the end of this frame, or after `delay` seconds of game time.
    void destroy(Object* object, double delay = 0);
    Object* resolve(ObjRef ref) const;

    /// First active component of type T, in creation order.
    template <class T>
    T* find() const {
        for (Object* o : objects_)
            if (!o->removing_ && o->activeInHierarchy())
                if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (Object* o : objects_)
            if (!o->removing_ && o->activeInHierarchy())
                for (auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Active objects with this tag, in creation order.
    std::vector<Object*> findWithTag(std::string_view tag) const;
    /// Calls fn for each active object with this tag, without allocating.
    template <class Fn>
    void forEachWithTag(TagId tag, Fn&& fn) const {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            Object* o = objects_[i];
            if (o->tag_ == tag && !o->removing_ && o->activeInHierarchy()) fn(o);
        }
    }
    bool anyWithTag(TagId tag) const;
    /// First active object with this name (root or child).
    Object* findByName(std::string_view name) const;
    const std::vector<Object*>& objects() const { return objects_; }

    // --- scenes -----------------------------------------------------------------
    using SceneExists = std::function<bool(const std::string& name)>;
    using SceneBuilder = std::function<void(World&, const std::string& name)>;
    /// Where scenes come from: `exists` answers before anything is unloaded, `build` adds a scene's objects.
    void setSceneSource(SceneExists exists, SceneBuilder build) {
        sceneExists_ = std::move(exists);
        sceneBuilder_ = std::move(build);
    }
    /// Loads a scene at the end of this frame; kept objects survive.
    void loadScene(std::string name);
    /// Loads now (start-up and tests). A scene that does not exist is logged and the current one goes on.
    /// Between unloading the old scene and building the new one, the store is checkpointed.
    /// A content error thrown by the builder or by a component woken at creation propagates.
    bool loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    /// The scene that was loaded before this one ("" for the first).
    const std::string& previousSceneName() const { return previousSceneName_; }
    /// Scenes loaded so far; grows also when a scene is loaded again under the same name.
    long long sceneLoads() const { return sceneLoads_; }
    /// "a loaded scene has this name"
    bool isSceneLoaded(std::string_view name) const { return sceneName_ == name; }
    void setSceneName(std::string name) { sceneName_ = std::move(name); }

    // --- the frame --------------------------------------------------------------
    /// One logic frame: input, first frames, frame steps, routines, physics, removals, scene load.
    void step();
    /// Hook for the draw backend and the UI event system; called by step() in order.
    std::function<void()> beforeFrame;  // after time advances, before first frames (input/UI events)
    std::function<void()> afterFrame;   // after the scene load (draw)
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// The player quit (closed the window, pressed Quit): every component of an active object gets
    /// onQuit(), in creation order, then the store is checkpointed. Runs once; later calls do nothing.
    void endRun();

    /// While on, step() times its phases into profile(); off, it reads no clock.
    bool profiling = false;
    const FrameProfile& profile() const { return profile_; }
    void resetProfile() { profile_ = {}; }

    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return *input_; }
    EventSystem& events() { return *events_; }
    void setStore(ProgressStore* store) { store_ = store; }
    /// The progress store; an in-memory one until a store is set.
    ProgressStore& store();
    bool hasStore() const { return store_ != nullptr; }

    /// Frame-step order by component type name (lower runs first; default 0).
    static void setUpdateOrder(std::string_view typeName, int order);
    static int updateOrderOf(std::string_view typeName);
    /// The type names the frame-order table lists, sorted.
    static std::vector<std::string> orderedTypeNames();

    /// While a build scope is open, new components are not woken: the loader sets their
    /// fields first. Closing the outermost scope wakes them in creation order.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }
        ~BuildScope() { w_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& w_;
    };

    // Internal: used by Object and Component.
    void componentAdded(Component* c);
    void awakeIfActive(Component* c);
    void addRoutine(Component* owner, Routine routine);
    void stopRoutines(Component* owner);
    std::size_t routineCount() const;

private:
    void advanceTime();
    void runFirstFrames();
    void runFrameSteps();
    void runRoutines();
    void runPhysics();
    void runFixedSteps();
    void runContacts();
    void runRemovals();
    void markPhase(double FrameProfile::*slot);
    static bool frameOrderLess(const Component* a, const Component* b);
    static void mergeSorted(std::vector<Component*>& list, const std::vector<Component*>& batch);
    void runSceneLoad();
    void unloadScene();
    void endBuild();
    int buildDepth_ = 0;
    std::vector<Component*> pendingAwake_;

    static inline World* current_ = nullptr;

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Object*> objects_;  // creation order
    std::vector<std::unique_ptr<Object>> owned_;
    long long nextSeq_ = 1;

    std::vector<Component*> pendingStart_;
    // Started components by (order, seq): those whose type has update() / fixedUpdate().
    std::vector<Component*> updateList_;
    std::vector<Component*> fixedList_;
    std::vector<Component*> started_;  // scratch of runFirstFrames

    FrameProfile profile_;
    std::chrono::steady_clock::time_point phaseStart_;

    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
    };
    std::vector<RoutineEntry> routines_;

    struct DelayedRemoval {
        ObjRef ref;
        double at;
    };
    std::vector<DelayedRemoval> delayed_;
    std::vector<Object*> toRemove_;

    std::string sceneName_;
    std::string previousSceneName_;
    long long sceneLoads_ = 0;
    std::string pendingScene_;
    bool scenePending_ = false;
    SceneExists sceneExists_;
    SceneBuilder sceneBuilder_;
    bool quitRequested_ = false;
    bool ended_ = false;

    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<EventSystem> events_;
    ProgressStore* store_ = nullptr;
    std::unique_ptr<ProgressStore> fallbackStore_;
};

template <class T>
void Ref<T>::set(T* c) {
    cached_ = c;
    obj_ = c ? static_cast<Component*>(c)->object().ref() : ObjRef{};
}

template <class T>
T* Ref<T>::get() const {
    if (!cached_ || !World::current()) return nullptr;
    return World::current()->resolve(obj_) ? cached_ : nullptr;
}

}  // namespace engine
