// Oil can hits shared by the shots and the airstrike bullets.
#include "game/player/OilCanHit.h"

#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/explosives/Freez.h"

namespace {
constexpr double kSparkLife = 1;
}  // namespace

void shootOilCan(engine::World& world, Freez* freez, engine::Object& can, const engine::Template& spark) {
    engine::Log::info("Oil Can");
    if (freez) freez->destroyOilCan();
    world.destroy(&can);  // the can that was hit, even when a later drop took its place in listFreeze
    if (engine::Object* s = engine::Instantiate(spark, can.transform.position(), 0)) world.destroy(s, kSparkLife);
}
