// Birds and the cannon in real level scenes: flight paths, shooting, and the end of a wave.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/enemies/Cannon.h"
#include "game/enemies/FlightPaths.h"
#include "game/level/WaveSpawner.h"
#include "game/player/Player.h"
#include "tests/game/enemies/bird_support.h"

using namespace engine;

namespace {

class BirdLevelTest : public birdtest::BirdWorld {
protected:
    void load(const std::string& scene) {
        ContentLoader::instance().attach(world);
        ASSERT_TRUE(world.loadSceneNow(scene));
    }
    Object* spawn(const std::string& path, Vec2 at) { return Instantiate(ContentLoader::instance().templ(path), at); }
    /// Steps `seconds` of game time and returns the names of every object that appeared meanwhile.
    std::multiset<std::string> run(double seconds, const std::function<void()>& eachFrame = {}) {
        std::multiset<std::string> appeared;
        std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
        for (Object* o : world.objects()) seen.insert({o->ref().index, o->ref().generation});
        const double end = Time::time + seconds;
        while (Time::time + 1e-9 < end) {
            world.step();
            if (eachFrame) eachFrame();
            for (Object* o : world.objects())
                if (seen.insert({o->ref().index, o->ref().generation}).second) appeared.insert(o->name);
        }
        return appeared;
    }
    /// Within `reach` of one of the points.
    static bool nearOneOf(Vec2 p, const std::vector<Object*>& points, float reach) {
        for (Object* q : points)
            if (Vec2::distance(p, q->transform.position()) <= reach) return true;
        return false;
    }
};

TEST_F(BirdLevelTest, EveryBirdKindTakesItsFlightPathAndTheShootersShoot) {
    load("Level16");
    world.step();
    auto* paths = world.find<FlightPaths>();
    ASSERT_NE(paths, nullptr);
    struct Kind {
        const char* path;
        bool lane;
        const char* missile;  // what it shoots, or null
    } kinds[] = {{"prefab/enemies/1Bird", false, nullptr},
                 {"prefab/enemies/2Bird", false, "BatMissile(Clone)"},
                 {"prefab/enemies/3Bird", true, "FireMissile(Clone)"},
                 {"prefab/enemies/4Bird", true, nullptr},
                 {"prefab/enemies/5Bird", false, "BatMissile(Clone)"},
                 {"prefab/enemies/6Bird", true, "FireMissile(Clone)"}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.path);
        Object* b = spawn(k.path, {18, -5});  // a ground spawn point: the bird moves to its start point
        EXPECT_EQ(b->tag(), "enemyBird");
        ObjRef ref = b->ref();
        world.step();  // first frame: placed on a start point, then one frame of flight
        EXPECT_TRUE(nearOneOf(b->transform.position(), k.lane ? paths->laneStartingSpawn : paths->randomStartingSpawn, 0.06f));
        std::multiset<std::string> seen = run(10);
        ASSERT_NE(world.resolve(ref), nullptr);
        Vec2 p = b->transform.position();
        EXPECT_LT(p.x, 16) << "it flew into view";
        EXPECT_GT(p.y, -3) << "it stays above the ground";
        // Bats fire every 0 to 3 s here, fire birds attack within 7 s of their first frame.
        if (k.missile) {
            EXPECT_GE(seen.count(k.missile), 1u);
        } else {
            EXPECT_EQ(seen.count("BatMissile(Clone)") + seen.count("FireMissile(Clone)"), 0u);
        }
        world.destroy(b);
        run(2.5);  // missiles in flight run out
    }
}

TEST_F(BirdLevelTest, RollingCannonDoesNotHoldBackTheEndOfTheLevel) {
    load("Level2");
    world.step();
    ObjRef cannon = spawn("prefab/enemies/Cannon", {400, -5})->ref();  // far out: it is still rolling at the end
    auto sweep = [&] {
        for (const char* tag : {"enemy", "enemyBird"})
            world.forEachWithTag(internTag(tag), [&](Object* o) { world.destroy(o); });
    };
    // The level is over once the spawner has nothing more to start (it then stops the game).
    auto* spawner = world.find<WaveSpawner>();
    ASSERT_NE(spawner, nullptr);
    for (long long frame = 0; spawner->nextWave != -1 && frame < 900 * 60; ++frame) {
        world.step();
        sweep();
    }
    EXPECT_EQ(spawner->nextWave, -1);
    ASSERT_NE(world.resolve(cannon), nullptr);
    EXPECT_EQ(world.resolve(cannon)->tag(), "Cannon");
}

TEST_F(BirdLevelTest, CannonTemplateIsShotToPiecesByOneHundredOfDamage) {
    load("Level30");
    world.step();
    Object* c = spawn("prefab/enemies/Cannon", {10, -5.3f});
    world.step();
    for (int d : {25, 25, 25, 30}) c->get<Cannon>()->DamageEnemy(d);
    world.step();
    EXPECT_TRUE(world.findAll<Cannon>().empty());
    EXPECT_EQ(countNamed("CannonPieces(Clone)"), 1);
    EXPECT_EQ(GameMaster::points, 0);
    until(Time::time + 1.05);
    EXPECT_EQ(countNamed("CannonPieces(Clone)"), 0);
}

TEST_F(BirdLevelTest, MissilesOfFireBirdsAndBatsHitThePlayerAndCostHealth) {
    struct Case {
        const char* scene;
        const char* bird;
        int perHit;
    } cases[] = {{"Level22", "prefab/enemies/3Bird", 100}, {"Level16", "prefab/enemies/2Bird", 3}, {"Level40", "prefab/enemies/5Bird", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bird);
        load(c.scene);
        world.step();
        Player* player = Player::Instance;
        ASSERT_NE(player, nullptr);
        const int full = player->playerStats.curHealth();
        ASSERT_GT(full, 0);
        Object* mine = spawn(c.bird, {18, -5});
        // Only this bird attacks: whatever the level's waves send is taken off at once.
        std::multiset<std::string> seen = run(60, [&] {
            for (const char* tag : {"enemy", "enemyBird", "Cannon"})
                world.forEachWithTag(internTag(tag), [&](Object* o) {
                    if (o != mine) world.destroy(o);
                });
        });
        const int lost = full - player->playerStats.curHealth();
        EXPECT_GT(lost, 0);
        EXPECT_EQ(lost % c.perHit, 0) << "lost " << lost;
        const char* missile = c.perHit == 100 ? "FireMissile(Clone)" : "BatMissile(Clone)";
        const auto fired = static_cast<int>(seen.count(missile));
        // Most shots from the flight band reach the figure.
        EXPECT_GE(lost / c.perHit * 10, fired * 6) << lost / c.perHit << " hits of " << fired << " shots";
    }
}

}  // namespace
