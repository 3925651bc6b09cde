// Enemy missiles: per-frame flight backwards along their right direction, lifetimes, removal on the player.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/ArrowOfEnemy.h"
#include "game/enemies/BatArrowM1.h"
#include "game/enemies/BatUpdate.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/ShooterArrow.h"
#include "tests/game/enemies/bird_support.h"

using namespace engine;

namespace {

// Spawns missile templates into a stepped world and checks how they fly, what damage they carry
// and what removes them. A missile covers a fixed distance per frame whatever the time scale, so
// flight is measured in frames and only lifetimes in seconds. Missiles vanish during a test, so
// their fate is followed through object references and not through pointers.
class MissileTest : public birdtest::BirdWorld {
protected:
    // The rotation is in degrees, and the missile flies towards the opposite of its turned right
    // direction.
    Object* spawn(const char* path, Vec2 at, float rotation = 0) {
        return ContentLoader::spawn(world, ContentLoader::instance().templ(path), at, rotation);
    }
    bool alive(ObjRef r) const { return world.resolve(r) != nullptr; }
    // Only the tag and a trigger box, without a Player component. At 1.6 wide, the box spans x
    // -13.8 to -12.2.
    Object* playerFigure(Vec2 at) {
        return build("Player", [&](Object& o) {
            o.setTag("Player");
            o.transform.setPosition(at);
            auto* c = o.add<BoxCollider2D>();
            c->isTrigger = true;
            c->size = {1.6f, 4.2f};
        });
    }
};

TEST_F(MissileTest, TemplatesCarryTheTagsThePlayerKnowsThemBy) {
    Object* fire = spawn("prefab/missiles/FireMissile", {0, 0});
    Object* bat = spawn("prefab/missiles/BatMissile", {0, 0});
    EXPECT_EQ(fire->tag(), "ShooterArrow");
    EXPECT_NE(fire->get<ShooterArrow>(), nullptr);
    EXPECT_NE(fire->get<ArrowOfEnemy>(), nullptr);
    EXPECT_EQ(bat->tag(), "BatBullet");
    EXPECT_NE(bat->get<BatArrowM1>(), nullptr);
}

TEST_F(MissileTest, BatMissileCarriesTheDamageOfTheBirdThatFiredIt) {
    spawn("prefab/enemies/1Bird", {12, 3});  // a crow, the first bird in the scene
    struct Case {
        const char* bat;
        int damage;
    } cases[] = {{"prefab/enemies/5Bird", 6}, {"prefab/enemies/2Bird", 3}};
    // The two birds differ in damage from each other, and the crow stays in the scene throughout,
    // so a missile that took its damage from another bird would show.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bat);
        // Clears missiles left by the previous case; the step below completes the removal before
        // the new bird shoots.
        for (BatArrowM1* m : world.findAll<BatArrowM1>()) world.destroy(&m->object());
        Object* bat = spawn(c.bat, {8, 2});
        world.step();
        ASSERT_EQ(bat->get<EnemyBird>()->PlayerDamage, c.damage);
        // Fires at once, without waiting for the bird's own timer.
        bat->get<BatUpdate>()->Shoot();
        world.step();
        std::vector<BatArrowM1*> missiles = world.findAll<BatArrowM1>();
        ASSERT_FALSE(missiles.empty());
        for (BatArrowM1* m : missiles) EXPECT_EQ(m->damage, c.damage);
        world.destroy(bat);  // its own timer fires no more missiles into the next case
        world.step();
    }
}

TEST_F(MissileTest, MissilesFlyAFixedDistancePerFrameBackwardsAlongTheirRightDirection) {
    struct Case {
        const char* path;
        float rotation, perFrame, timeScale;
    } cases[] = {{"prefab/missiles/FireMissile", 0, 0.5f, 1},    {"prefab/missiles/FireMissile", 20, 0.5f, 1},
                 {"prefab/missiles/FireMissile", 20, 0.5f, 0.5f}, {"prefab/missiles/BatMissile", 0, 1, 1},
                 {"prefab/missiles/BatMissile", -30, 1, 1},       {"prefab/missiles/BatMissile", -30, 1, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " turned " + std::to_string(c.rotation) + " at time scale " + std::to_string(c.timeScale));
        Time::timeScale = c.timeScale;
        Object* m = spawn(c.path, {8, 2}, c.rotation);
        steps(10);
        const float r = c.rotation * 3.14159265f / 180.f;
        // For a fire missile turned by 20 degrees, ten frames make 5 units: x = 8 - 5 * cos 20 =
        // 3.30 and y = 2 - 5 * sin 20 = 0.29. The case at half time scale must end at the same
        // point.
        Vec2 want{8 - 10 * c.perFrame * std::cos(r), 2 - 10 * c.perFrame * std::sin(r)};
        EXPECT_NEAR(m->transform.position().x, want.x, 1e-3f);
        EXPECT_NEAR(m->transform.position().y, want.y, 1e-3f);
        EXPECT_NEAR(m->transform.rotation(), c.rotation, 1e-3f);
        world.destroy(m);
        world.step();
        // The scale is static, so it is put back before the next case and the next test.
        Time::timeScale = 1;
    }
}

TEST_F(MissileTest, FireMissileIsRemovedByItsAnimationAndBatMissileAfterItsDuration) {
    ObjRef fire = spawn("prefab/missiles/FireMissile", {14, 0})->ref();
    ObjRef bat = spawn("prefab/missiles/BatMissile", {14, 0})->ref();
    // Both lifetimes must end between 1.95 and 2.05 seconds, though one is set by an animation and
    // the other by a duration.
    until(1.95);
    EXPECT_TRUE(alive(fire));
    EXPECT_TRUE(alive(bat));
    until(2.05);
    EXPECT_FALSE(alive(fire));
    EXPECT_FALSE(alive(bat));
    // An animation event that finds no method to call would be logged with these words.
    EXPECT_FALSE(log.contains("has no receiver"));
}

TEST_F(MissileTest, BatMissileGoesOnTouchingThePlayerAndFliesThroughAnythingElse) {
    playerFigure({-13, -5});
    build("Crate", [](Object& o) {
        o.transform.setPosition({-6, -5});
        o.add<BoxCollider2D>()->isTrigger = true;
    });
    ObjRef bat = spawn("prefab/missiles/BatMissile", {-2, -5})->ref();
    ObjRef fire = spawn("prefab/missiles/FireMissile", {-2, -5})->ref();
    // At one unit a frame the bat missile is at x -8 by now, past the crate.
    steps(6);  // through the crate at x -6
    EXPECT_TRUE(alive(bat));
    // Fourteen frames in all would carry it to x -16, through the player's box, had the contact
    // not removed it.
    steps(8);  // reaches the player at x -13
    EXPECT_FALSE(alive(bat));
    EXPECT_TRUE(alive(fire));  // the player takes a fire missile's hit; the missile flies on
}

TEST_F(MissileTest, BatMissileRemovedByThePlayerHit) {
    Object* m = spawn("prefab/missiles/BatMissile", {0, 0});
    ObjRef r = m->ref();
    // Removal waits for the step, so the missile can still be reached for the second call.
    m->get<BatArrowM1>()->destroyBullet();
    m->get<BatArrowM1>()->destroyBullet();  // the player and the missile may both ask in one frame
    world.step();
    EXPECT_FALSE(alive(r));
}

}  // namespace
