// The frame loop and the bookkeeping of objects, components and routines.
#include "engine/core/World.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Built on first use, so it can be filled during static initialization. The transparent comparator
// lets a string_view be looked up without building a string.
std::map<std::string, int, std::less<>>& orderTable() {
    static std::map<std::string, int, std::less<>> t;
    return t;
}
// Slack for clocks summed from many small steps: sixty additions of 1/60 may land just under 1.0,
// which would delay a one-second wait by a frame.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

void World::setUpdateOrder(std::string_view typeName, int order) { orderTable()[std::string(typeName)] = order; }

int World::updateOrderOf(std::string_view typeName) {
    auto& t = orderTable();
    auto it = t.find(typeName);
    return it == t.end() ? 0 : it->second;
}

std::vector<std::string> World::orderedTypeNames() {
    std::vector<std::string> names;
    for (const auto& entry : orderTable()) names.push_back(entry.first);
    return names;
}

// current_ is set after the subsystems are constructed, so their constructors can't reach this
// world through World::current().
World::World() : physics_(std::make_unique<PhysicsWorld>()), input_(std::make_unique<Input>()), events_(std::make_unique<EventSystem>()) {
    current_ = this;
    slots_.push_back({});  // index 0 is never used
}

void World::endRun() {
    if (ended_) return;
    // Set before the hooks run, so a hook that calls endRun() again returns at once.
    ended_ = true;
    // A snapshot: a hook may spawn or remove, which takes effect in no later frame.
    std::vector<Component*> live;
    for (Object* o : objects_)
        if (!o->removing_ && o->activeInHierarchy())
            for (auto& c : o->components_)
                if (!c->dead_) live.push_back(c.get());
    for (Component* c : live) c->onQuit();
    if (store_) store_->checkpoint();
}

World::~World() {
    // Destroying a suspended routine runs the destructors of its locals, so this comes first,
    // while the objects they may refer to still exist.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    for (Object* o : objects_) {
        for (auto& c : o->components_) {
            c->dead_ = true;
            c->onDestroy();
        }
    }
    // Children first, so components see a consistent tree while they go.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) it->reset();
    owned_.clear();
    // Physics outlives the objects, because component destructors may still reach it through the
    // world.
    physics_.reset();
    // A world created later may already have taken over current_; it must not be cleared then.
    if (current_ == this) current_ = nullptr;
}

// The fallback is created on first demand. A later setStore() only switches the pointer: nothing
// is copied over, and references taken earlier still name the fallback.
ProgressStore& World::store() {
    if (store_) return *store_;
    if (!fallbackStore_) fallbackStore_ = std::make_unique<MemoryStore>();
    return *fallbackStore_;
}

// --- objects ---------------------------------------------------------------------

Object* World::createObject(std::string name) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    Object* raw = o.get();
    std::uint32_t index;
    // Reuses the most recently freed slot and keeps its generation, which runRemovals() has
    // already raised. If slot 5 was freed at generation 1, the new object gets {5, 2} and an old
    // handle {5, 1} no longer resolves.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = raw;
    raw->ref_ = {index, slots_[index].generation};
    raw->seq_ = nextSeq_++;
    objects_.push_back(raw);
    owned_.push_back(std::move(o));
    return raw;
}

// Gives null for the empty handle, an index out of range or an outdated generation. An object
// already marked for removal still resolves until runRemovals() clears its slot.
Object* World::resolve(ObjRef ref) const {
    if (ref.index == 0 || ref.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[ref.index];
    return s.generation == ref.generation ? s.object : nullptr;
}

void World::destroy(Object* object, double delay) {
    if (!object || object->removing_) return;
    if (delay > 0) {
        // Stores a handle instead of the pointer, since the object may be gone by the time the
        // delay ends. A delay of 2 requested at game time 10 falls due at 12.
        delayed_.push_back({object->ref(), Time::time + delay});
        return;
    }
    // Marked before the children are visited, and they are queued before their parent, so their
    // onDestroy() runs first. The memory stays valid until runRemovals().
    object->removing_ = true;
    for (Object* ch : object->children_) destroy(ch, 0);
    toRemove_.push_back(object);
}

std::vector<Object*> World::findWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    forEachWithTag(internTag(tag), [&](Object* o) { out.push_back(o); });
    return out;
}

bool World::anyWithTag(TagId tag) const {
    for (Object* o : objects_)
        if (o->tag_ == tag && !o->removing_ && o->activeInHierarchy()) return true;
    return false;
}

Object* World::findByName(std::string_view name) const {
    for (Object* o : objects_)
        if (!o->removing_ && o->name == name && o->activeInHierarchy()) return o;
    return nullptr;
}

// --- components and routines -------------------------------------------------------

void World::componentAdded(Component* c) {
    // Objects and components draw from the same counter, so seq_ is unique and gives
    // frameOrderLess() a definite tie-break.
    c->seq_ = nextSeq_++;
    if (buildDepth_ > 0)
        pendingAwake_.push_back(c);
    else
        awakeIfActive(c);
}

// Only the outermost scope wakes anything. The list is swapped out first because an awake() hook
// may open another build scope and add to pendingAwake_ during the loop.
void World::endBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Component*> wake;
    wake.swap(pendingAwake_);
    for (Component* c : wake) awakeIfActive(c);
}

// Components under an inactive object are left alone and need another call once it is active.
// awoken_ is set before the hook, so awake() runs at most once even if it leads back here.
void World::awakeIfActive(Component* c) {
    if (c->awoken_ || c->dead_ || !c->object_->activeInHierarchy()) return;
    c->awoken_ = true;
    c->awake();
    if (!c->dead_) pendingStart_.push_back(c);
}

// Takes the coroutine over from the Routine. One that finished in its first run, or whose owner is
// missing or dead, is destroyed here and never listed.
void World::addRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    if (h.done() || !owner || owner->dead_) {
        h.destroy();
        return;
    }
    routines_.push_back({h, owner});
}

void World::stopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner && r.handle) {
            r.handle.destroy();
            // The entry stays with an empty handle, so the indices runRoutines() works with don't
            // shift; that function or runRemovals() sweeps it out later.
            r.handle = {};
        }
}

// Stopped entries may still await the sweep, so only those with a handle count.
std::size_t World::routineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return bool(r.handle); }));
}

// --- the frame --------------------------------------------------------------------

void World::step() {
    if (profiling) phaseStart_ = std::chrono::steady_clock::now();
    advanceTime();
    input_->beginFrame();
    if (beforeFrame) beforeFrame();
    events_->process(*this);
    markPhase(&FrameProfile::input);
    runFirstFrames();
    markPhase(&FrameProfile::firstFrames);
    runFrameSteps();
    markPhase(&FrameProfile::frameSteps);
    runRoutines();
    markPhase(&FrameProfile::routines);
    runPhysics();
    runRemovals();
    markPhase(&FrameProfile::removals);
    runSceneLoad();
    if (afterFrame) afterFrame();
    markPhase(&FrameProfile::sceneLoad);
    if (profiling) ++profile_.frames;
}

// Adds the time since the previous mark to the given field and restarts the clock, so consecutive
// phases share no time and leave no gap.
void World::markPhase(double FrameProfile::*slot) {
    if (!profiling) return;
    auto now = std::chrono::steady_clock::now();
    profile_.*slot += std::chrono::duration<double, std::micro>(now - phaseStart_).count();
    phaseStart_ = now;
}

// The clocks add up the double step, not the rounded float deltas. At time scale 0.5 and a step of
// 1/60, game time gains 1/120 and unscaled time 1/60.
void World::advanceTime() {
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(Time::fixedDelta);
    Time::deltaTime = static_cast<float>(Time::fixedDelta * Time::timeScale);
    Time::unscaledTime += Time::fixedDelta;
    Time::time += Time::fixedDelta * Time::timeScale;
}

bool World::frameOrderLess(const Component* a, const Component* b) {
    if (a->updateOrder_ != b->updateOrder_) return a->updateOrder_ < b->updateOrder_;
    return a->seq_ < b->seq_;
}

// Adds a sorted batch to a sorted list; new components usually belong at the end.
void World::mergeSorted(std::vector<Component*>& list, const std::vector<Component*>& batch) {
    if (batch.empty()) return;
    // Both lists must be sorted already. With (order, seq) entries (0,5) and (0,9), a batch of
    // (0,12) is simply appended, while (-1,12) needs the merge.
    bool atEnd = list.empty() || !frameOrderLess(batch.front(), list.back());
    std::size_t mid = list.size();
    list.insert(list.end(), batch.begin(), batch.end());
    if (!atEnd) std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(mid), list.end(), frameOrderLess);
}

void World::runFirstFrames() {
    // Starts may wake or spawn more components; those start in this pass too.
    started_.clear();
    // Goes by index because start() may append to pendingStart_ and move its storage.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->dead_ || c->started_) continue;
        if (!c->object_->activeInHierarchy()) continue;  // stays pending: starts when shown
        c->started_ = true;
        c->start();
        c->listed_ = true;
        started_.push_back(c);
    }
    if (started_.empty()) return;
    // Components under inactive objects stay in the list and are tried again next frame.
    std::erase_if(pendingStart_, [](Component* c) { return c->dead_ || c->started_; });
    std::stable_sort(started_.begin(), started_.end(), frameOrderLess);
    // Started components join both lists at first; the step loops later drop those flagged
    // noUpdate_ or noFixedUpdate_.
    mergeSorted(updateList_, started_);
    mergeSorted(fixedList_, started_);
}

void World::runFrameSteps() {
    bool dropped = false;
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (!c->dead_ && c->enabled && c->object_->activeInHierarchy()) c->update();
        // Read after the call, so a flag raised by update() itself counts. Erasing waits until the
        // loop is over, which keeps the indices valid.
        dropped |= c->noUpdate_;
    }
    if (dropped) std::erase_if(updateList_, [](Component* c) { return c->noUpdate_; });
}

void World::runRoutines() {
    // New routines started while this runs are appended and wait for a later frame.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, because resume() may start another routine and reallocate routines_.
        Routine::Handle h = routines_[i].handle;
        if (!h) continue;
        auto& p = h.promise();
        // A routine that suspended in this frame waits for at least the next one, so even wait(0)
        // never resumes twice in a frame.
        if (p.startFrame >= Time::frameCount) continue;
        bool ready = p.kind == WaitKind::NextFrame ||
                     (p.kind == WaitKind::GameTime && Time::time + kTimeEpsilon >= p.resumeAt) ||
                     (p.kind == WaitKind::UnscaledTime && Time::unscaledTime + kTimeEpsilon >= p.resumeAt);
        if (!ready) continue;
        Component* owner = routines_[i].owner;
        if (owner->dead_ || owner->object_->removing_) continue;  // ends at the removal phase
        h.resume();
        if (h.done()) {
            h.destroy();
            routines_[i].handle = {};
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

void World::runPhysics() {
    // A stopped time scale also skips fixedUpdate() and the contact hooks, while update() and
    // routines waiting on frames or unscaled time go on.
    if (Time::timeScale <= 0) return;
    physics_->step(*this, Time::deltaTime);
    markPhase(&FrameProfile::physics);
    runFixedSteps();
    markPhase(&FrameProfile::fixedSteps);
    runContacts();
    markPhase(&FrameProfile::contacts);
}

void World::runFixedSteps() {
    bool dropped = false;
    for (std::size_t i = 0; i < fixedList_.size(); ++i) {
        Component* c = fixedList_[i];
        if (!c->dead_ && c->enabled && c->object_->activeInHierarchy()) c->fixedUpdate();
        dropped |= c->noFixedUpdate_;
    }
    if (dropped) std::erase_if(fixedList_, [](Component* c) { return c->noFixedUpdate_; });
}

void World::runContacts() { physics_->dispatchContacts(*this); }

void World::runRemovals() {
    for (auto& d : delayed_)
        if (Time::time + kTimeEpsilon >= d.at)
            if (Object* o = resolve(d.ref)) destroy(o, 0);
    // Drops due entries and those whose object went away earlier by another route.
    std::erase_if(delayed_, [this](const DelayedRemoval& d) { return Time::time + kTimeEpsilon >= d.at || !resolve(d.ref); });
    if (toRemove_.empty()) return;

    // onDestroy may request more removals; take them in the same pass.
    for (std::size_t i = 0; i < toRemove_.size(); ++i)
        for (auto& c : toRemove_[i]->components_)
            if (!c->dead_) {
                c->dead_ = true;
                c->onDestroy();
            }
    // Routines end after the onDestroy() hooks but before their owners are freed below.
    for (auto& r : routines_)
        if (r.handle && r.owner->dead_) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
    // These lists hold raw pointers, so dead components must leave them before owned_ frees the
    // memory.
    std::erase_if(updateList_, [](Component* c) { return c->dead_; });
    std::erase_if(fixedList_, [](Component* c) { return c->dead_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->dead_; });
    std::erase_if(pendingAwake_, [](Component* c) { return c->dead_; });

    std::vector<Object*> batch;
    batch.swap(toRemove_);
    for (Object* o : batch) {
        // A parent that is going too needs no update of its child list; a surviving one would keep
        // a dangling pointer.
        if (o->parent_ && !o->parent_->removing_) {
            auto& sib = o->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
        }
        Slot& s = slots_[o->ref_.index];
        s.object = nullptr;
        // The new generation makes old handles fail. On overflow it skips 0, which is reserved for
        // the empty handle.
        if (++s.generation == 0) s.generation = 1;
        freeSlots_.push_back(o->ref_.index);
    }
    std::erase_if(objects_, [](Object* o) { return o->removing_; });
    std::erase_if(owned_, [](const std::unique_ptr<Object>& o) { return o->removing_; });
}

// --- scenes -----------------------------------------------------------------------

void World::loadScene(std::string name) {
    pendingScene_ = std::move(name);
    scenePending_ = true;
}

void World::runSceneLoad() {
    if (!scenePending_) return;
    // Cleared before loading, so a loadScene() call made by the builder or an awake() hook is kept
    // for the next frame.
    scenePending_ = false;
    std::string name = std::move(pendingScene_);
    loadSceneNow(name);
}

void World::unloadScene() {
    for (Object* o : objects_) {
        const Object* root = o;
        while (root->parent_) root = root->parent_;
        // Only the root's flag decides: keepOnLoad on a child has no effect. destroy() just marks
        // and queues, so objects_ doesn't change during this loop.
        if (!root->keepOnLoad) destroy(o, 0);
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [this](const DelayedRemoval& d) {
                       Object* o = resolve(d.ref);
                       return !o || o->removing_;
                   }),
                   delayed_.end());
    // Run now rather than at the next frame's removal phase, so the old objects are gone before
    // the builder adds new ones.
    runRemovals();
}

bool World::loadSceneNow(const std::string& name) {
    // Checked before anything is unloaded, so a failed request leaves the current scene intact.
    if (!sceneBuilder_ || !sceneExists_ || !sceneExists_(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded: it does not exist.");
        return false;
    }
    unloadScene();
    // Nothing runs between two scenes: the store's slow housekeeping happens here.
    if (store_) store_->checkpoint();
    // The names change before the build, so the builder and awake() hooks already see the new
    // scene as current.
    previousSceneName_ = sceneName_;
    sceneName_ = name;
    ++sceneLoads_;
    // Not a BuildScope: waking the scene's components may throw (a content error found at creation),
    // and that must reach the caller rather than leave a destructor.
    ++buildDepth_;
    try {
        sceneBuilder_(*this, name);
    } catch (...) {
        // Restores the build depth, without which later components would never wake. What was
        // built so far is woken, and the error goes on to the caller.
        endBuild();
        throw;
    }
    endBuild();
    return true;
}

}  // namespace engine
