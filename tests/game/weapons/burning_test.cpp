// Acid rain: drops that reach the ground or an enemy set every enemy burning once, by the latches.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/player/ExampleClass.h"
#include "game/player/FireTrigger.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace engine;

namespace weapons_test {
namespace {

// Runs the acid rain prefab in a world without a level scene and checks whom it ignites and which
// colliders its particle systems watch. The latches isRain and isRainBird decide who burns: a set
// latch keeps an enemy from igniting, and igniting sets it.
class AcidRainTest : public BattleTest {
protected:
    Object* rain() { return Instantiate(loadTemplate("prefab/effects/AcidRain")); }
    static bool anyRed(const ParticleSystem& ps) {
        for (const Particle& p : ps.particles())
            if (p.color == Color{1, 0, 0, 1}) return true;
        return false;
    }
};

TEST_F(AcidRainTest, EveryEnemyBurnsOnceExceptThoseWhoseLatchIsSet) {
    EnemyM* free = enemyAt({-4, -6});
    EnemyM* latched = enemyAt({4, -6});
    // Set before the rain exists, so this enemy counts as already burnt.
    latched->isRain = true;
    EnemyBird* bird = birdAt({9, 3});  // far from any drop: the rain burns the whole scene
    EnemyBird* latchedBird = birdAt({12, 3});
    latchedBird->isRainBird = true;
    Object* r = rain();
    run(2);
    EXPECT_TRUE(burning(free));
    EXPECT_TRUE(free->isRain);
    EXPECT_FALSE(burning(latched));
    EXPECT_TRUE(burning(bird));
    EXPECT_TRUE(bird->isRainBird);
    EXPECT_FALSE(burning(latchedBird));
    EXPECT_TRUE(log.contains("Enter True"));
    EXPECT_TRUE(anyRed(*r->get<ParticleSystem>())) << "entered drops turn red";
}

TEST_F(AcidRainTest, TheRegisteredCollidersFollowTheEnemiesPresentAndDoNotPileUp) {
    Object* r = rain();
    auto* drizzle = r->findChild("Drizzle")->get<ParticleSystem>();
    auto* drops = r->get<ParticleSystem>();
    std::vector<EnemyM*> alive;
    for (int cycle = 0; cycle < 30; ++cycle) {
        // Spawn points run from x = -10 to 8 in steps of 2 and repeat after ten cycles.
        alive.push_back(enemyAt({-10.f + static_cast<float>(cycle % 10) * 2, -6}));
        // From the fifth cycle on the oldest enemy goes, so four stay alive while new ones keep
        // arriving.
        if (alive.size() > 4) {
            world.destroy(&alive.front()->object());
            alive.erase(alive.begin());
        }
        steps(6);
        EXPECT_EQ(drizzle->triggerColliders.size(), alive.size()) << "cycle " << cycle;
        // The last 1 allows for an enemy destroyed since that event.
        EXPECT_LE(drops->triggerColliders.size(), 1 + alive.size() + 1) << "the ground plus the enemies of the last event";
    }
    EXPECT_EQ(r->findChild("Drizzle")->get<ExampleClass>()->registered(), 4);
}

}  // namespace
}  // namespace weapons_test
