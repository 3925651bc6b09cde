// The rolling cannon: pushed towards the player, one hit per contact, shot to pieces for no points.
#include <gtest/gtest.h>

#include "game/enemies/Cannon.h"
#include "game/player/Player.h"
#include "tests/game/enemies/bird_support.h"

using namespace engine;

namespace {

class CannonTest : public birdtest::BirdWorld {
protected:
    void SetUp() override {
        BirdWorld::SetUp();
        keeper();
    }
    /// A cannon as the level's template has it: tag "Cannon", a rolling body, a solid box.
    Cannon* cannon(Vec2 at) {
        Cannon* c = nullptr;
        build("Cannon", [&](Object& o) {
            o.setTag("Cannon");
            o.transform.setPosition(at);
            auto* rb = o.add<Rigidbody2D>();
            rb->gravityScale = 0;
            rb->constraints = FreezeRotation | FreezePositionY;
            o.add<BoxCollider2D>()->size = {2, 1.5f};
            c = o.add<Cannon>();
        });
        return c;
    }
    /// The level's player figure: tagged "Player" with a trigger box, with or without its Player.
    Player* figure(Vec2 at, bool withPlayer = true) {
        Player* p = nullptr;
        build("Player", [&](Object& o) {
            o.setTag("Player");
            o.transform.setPosition(at);
            auto* box = o.add<BoxCollider2D>();
            box->isTrigger = true;
            box->size = {1.6f, 4.2f};
            if (withPlayer) {
                p = o.add<Player>();
                p->playerStats.Health = 5000;
                p->playerStats.Init();
            }
        });
        return p;
    }
};

TEST_F(CannonTest, ShotToPiecesAfterTwentyFiveTwentyFiveTwentyFiveAndThirtyForNoPoints) {
    Cannon* c = cannon({10, -5});
    world.step();
    GameMaster::points = 120;
    for (int d : {25, 25, 25}) c->DamageEnemy(d);
    world.step();
    ASSERT_EQ(world.findAll<Cannon>().size(), 1u);
    EXPECT_EQ(c->stats.curHealth(), 25);
    c->DamageEnemy(30);
    world.step();
    EXPECT_TRUE(world.findAll<Cannon>().empty());
    EXPECT_EQ(GameMaster::points, 120);
    EXPECT_EQ(log.count("Damage received by cannon"), 4);
    EXPECT_FALSE(store.HasKey("KillEnemy"));
    EXPECT_FALSE(store.HasKey("KillBird"));
}

TEST_F(CannonTest, RollsTowardsThePlayerAndLeavesPastMinusTwenty) {
    Cannon* c = cannon({-15, -5});
    world.step();
    float x = c->transform().position().x;
    until(1);
    EXPECT_LT(c->transform().position().x, x);
    EXPECT_FLOAT_EQ(c->transform().position().y, -5);
    until(30);
    EXPECT_TRUE(world.findAll<Cannon>().empty());
}

TEST_F(CannonTest, HurtsThePlayerOncePerContactWithItsDamage) {
    Player* p = figure({-13, -5});
    Cannon* c = cannon({-10.5f, -5});
    c->damage = 50;
    until(15);  // rolls into the figure and on through it
    EXPECT_EQ(p->playerStats.curHealth(), 5000 - 50);
    EXPECT_EQ(log.count("cannon collides with player"), 1);
    EXPECT_EQ(log.count("sending damage from cnnon to player"), 1);
}

TEST_F(CannonTest, FigureWithoutPlayerIsReportedAndTakesNothing) {
    figure({-13, -5}, false);
    cannon({-11, -5});
    until(5);
    EXPECT_EQ(log.count("No player found by cannon"), 1);
    EXPECT_FALSE(log.contains("sending damage from cnnon to player"));
}

}  // namespace
