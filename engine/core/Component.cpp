// Component helpers that reach the owning object and the world.
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform; }
World& Component::world() const { return object_->world(); }
void Component::startRoutine(Routine routine) { world().addRoutine(this, std::move(routine)); }
void Component::stopAllRoutines() { world().stopRoutines(this); }

}  // namespace engine
