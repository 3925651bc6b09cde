// Gun shots and airstrike bullets: the hit rules by target tag and by the gun current at the hit.
#include <gtest/gtest.h>

#include "game/player/Airstrike.h"
#include "game/player/AirstrkieBullet.h"
#include "game/player/ArrowM.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace engine;

namespace weapons_test {
namespace {

// Launches gun shots and airstrike bullets from their templates at enemies, birds, cannons and oil
// cans, then reads the outcome from health lost out of 1000, burning, sounds, log lines and which
// objects are still alive. A typical case sets the static gun index, places its targets, steps
// once, fires, and steps until the shot must have reached or passed them. The hit follows the gun
// index at the moment of contact, not the template that was fired, so a case must set it before
// the contact. Objects are held by handle because a hit may destroy them in the middle of a case.
class ShotTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        addSoundPlayer();
    }
    /// A shot of gun `g`'s template flying right from `from`.
    ObjRef shot(int g, Vec2 from, float rotation = 0) {
        return Instantiate(loadTemplate("prefab/shots/Shot" + std::to_string(g)), from, rotation)->ref();
    }
    ObjRef bullet(Vec2 from) { return Instantiate(loadTemplate("prefab/shots/AirstrikeBullet"), from, 0)->ref(); }
    // An object already marked for removal can still be found by its handle, so it counts as gone
    // here too.
    bool alive(ObjRef r) const {
        Object* o = world.resolve(r);
        return o && !o->removing();
    }
    /// Removes what a case left, by handle: some of it may be gone already.
    void clear(std::initializer_list<ObjRef> refs) {
        for (ObjRef r : refs)
            if (Object* o = world.resolve(r)) world.destroy(o);
        // The frame lets the removals finish before the next case puts new targets at the same
        // places.
        steps(1);
    }
    /// An oil can that the scene's Freez placed last.
    ObjRef oilCan(Vec2 at) {
        Object* can = world.createObject("OilCan");
        can->setTag("oilCan");
        can->transform.setPosition(at);
        auto* box = can->add<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {0.7f, 0.8f};
        // Records the can as the Freez's latest placement, as a real drop would. A test that needs
        // a later drop overwrites this field afterwards.
        freez()->listFreeze = can->ref();
        return can->ref();
    }
    // Created on first use and then reused, so a can and a later drop in the same test share one
    // listFreeze.
    Freez* freez() {
        if (!freez_) freez_ = world.createObject("Explosives")->add<Freez>();
        return freez_;
    }
    Freez* freez_ = nullptr;
};

TEST_F(ShotTest, EachTargetAndGunByTheHitTable) {
    struct Case {
        int gun;
        int enemyLoss, birdLoss, cannonLoss;
        bool burns, removedByEnemy, removedByBird;
    } cases[] = {
        {0, 25, 25, 25, false, true, true},
        {1, 25, 25, 25, false, true, true},
        {2, 0, 0, 25, true, false, false},
        {3, 100, 100, 25, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gun " + std::to_string(c.gun));
        gunChoose::gunIndex = c.gun;
        if (NullAudio* a = Audio::null()) a->played.clear();
        EnemyM* e = enemyAt({0, 0});
        EnemyBird* b = birdAt({0, 4});
        Cannon* k = cannonAt({0, -4});
        steps(1);
        // The three lanes lie 4 units apart in y, so each shot meets just one target and its loss
        // can be read separately.
        ObjRef s1 = shot(c.gun, {-3, 0});
        ObjRef s2 = shot(c.gun, {-3, 4});
        ObjRef s3 = shot(c.gun, {-3, -4});
        // At one unit a frame, six frames carry a shot from x = -3 to about 3, beyond the target
        // at 0. A shot still alive by then has passed through.
        steps(6);
        EXPECT_EQ(1000 - e->stats.curHealth(), c.enemyLoss);
        EXPECT_EQ(1000 - b->stats.curHealth(), c.birdLoss);
        EXPECT_EQ(1000 - k->stats.curHealth(), c.cannonLoss);
        EXPECT_EQ(burning(e), c.burns);
        EXPECT_EQ(burning(b), c.burns);
        EXPECT_EQ(!alive(s1), c.removedByEnemy);
        EXPECT_EQ(!alive(s2), c.removedByBird);
        EXPECT_TRUE(alive(s3)) << "a cannon never stops a shot";
        EXPECT_EQ(timesPlayed("effect" + std::to_string(c.gun)), 2) << "one sound for the enemy, one for the bird, none for the cannon";
        clear({e->object().ref(), b->object().ref(), k->object().ref(), s1, s2, s3});
    }
}

TEST_F(ShotTest, ACrossbowShotPassesThroughARowAndAShotgunShotStopsAtTheFirst) {
    for (int gun : {3, 0}) {
        SCOPED_TRACE("gun " + std::to_string(gun));
        gunChoose::gunIndex = gun;
        EnemyM* row[] = {enemyAt({0, 0}), enemyAt({3, 0}), enemyAt({6, 0})};
        steps(1);
        ObjRef s = shot(gun, {-4, 0});
        steps(14);
        // The crossbow takes 100 from each of the three. The shotgun shot is removed by the first
        // enemy after dealing 25, so the two behind it lose nothing.
        int expected[] = {gun == 3 ? 100 : 25, gun == 3 ? 100 : 0, gun == 3 ? 100 : 0};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(1000 - row[i]->stats.curHealth(), expected[i]) << "enemy " << i;
        EXPECT_EQ(alive(s), gun == 3);
        clear({row[0]->object().ref(), row[1]->object().ref(), row[2]->object().ref(), s});
    }
}

TEST_F(ShotTest, SwitchingToTheCrossbowMakesShotsInFlightDealAHundred) {
    EnemyM* e = enemyAt({4, 0});
    steps(1);
    gunChoose::gunIndex = 0;
    ObjRef s = shot(0, {-8, 0});
    // Two frames bring the shot only to about x = -6, well short of the enemy at 4, so the switch
    // happens in flight. The next twelve carry it to about 6, past the enemy.
    steps(2);
    gunChoose::gunIndex = 3;
    steps(12);
    EXPECT_EQ(1000 - e->stats.curHealth(), 100);
    EXPECT_TRUE(alive(s));
}

TEST_F(ShotTest, AFlameShotBurnsAgainAtEveryContactWhateverTheLatch) {
    gunChoose::gunIndex = 2;
    EnemyM* e = enemyAt({0, 0});
    // With the latch set before the contact, the flame shot must still start the burn.
    e->isRain = true;
    steps(1);
    shot(2, {-3, 0});
    steps(6);
    EXPECT_TRUE(burning(e));
}

TEST_F(ShotTest, AMissIsRemovedOnceItLeavesTheBattlefieldWhereverItWasAimed) {
    // Left of the aim point a shot would also go after 2 s; beyond it only the battlefield's edge
    // removes it. At one unit a frame every miss is off the field in well under a second.
    WeaponsUpdate::mousePosArrow = {10, 0};
    struct Case {
        const char* way;
        float angle;
    } cases[] = {{"right", 0}, {"up", 60}, {"down", -60}, {"left", 180}};
    for (const Case& c : cases) {
        ObjRef s = shot(0, {-11.5f, 0}, c.angle);
        // Five frames move the shot about 5 units: to x = -6.5 when aimed right, to -16.5 when
        // aimed left. Both still count as over the battlefield.
        steps(5);
        EXPECT_TRUE(alive(s)) << c.way << ": still over the battlefield";
        run(0.6);
        EXPECT_FALSE(alive(s)) << c.way;
    }
    // Many misses leave nothing behind.
    for (int i = 0; i < 200; ++i) {
        // One miss is fired each frame, so many are in flight together. The last one gets the full
        // second after the loop to leave the field.
        shot(0, {-11.5f, 0}, 10);
        steps(1);
    }
    run(1);
    EXPECT_EQ(count("Shot0(Clone)"), 0);
}

TEST_F(ShotTest, AShotOnTheOilCanPlaysEightRemovesTheCanAndTheShot) {
    ObjRef can = oilCan({0, 0});
    steps(1);
    ObjRef s = shot(1, {-3, 0});
    steps(6);
    EXPECT_FALSE(alive(s));
    EXPECT_FALSE(alive(can));
    EXPECT_EQ(timesPlayed("effect8"), 1);
    EXPECT_EQ(timesPlayed("fire1"), 1) << "the shot's own sound when it was fired";
    // The two are effect8 and fire1, so a hit sound for the gun on top of them would make three.
    EXPECT_EQ(effectsPlayed(), 2) << "no gun-hit sound besides";
    EXPECT_EQ(log.count("Oil Can"), 1);
    EXPECT_EQ(count("OilCanSpark(Clone)"), 1);
    run(1.05);
    EXPECT_EQ(count("OilCanSpark(Clone)"), 0) << "the spark lasts 1 s";
}

// The can's spark is a blast: what stands near the can takes the blast's damage and burns; what
// stands further away is untouched.
TEST_F(ShotTest, AShotOilCanBlastsTheGroundEnemiesAndBirdsNearIt) {
    const Template spark = loadTemplate("prefab/effects/OilCanSpark");
    ASSERT_TRUE(spark);
    const int damage = 100;  // the real spark's, which the note compares with the dynamite's 25
    ObjRef can = oilCan({0, -4});
    // Distances from the can set the bounds of the blast: 1.5 for this walker and about 2.2 for
    // the low bird, both hit; 6 for the far walker and 7 for the high bird, both spared.
    EnemyM* nearWalker = enemyAt({1.5f, -4});
    EnemyM* farWalker = enemyAt({6, -4});
    EnemyBird* lowBird = birdAt({-1, -2});
    EnemyBird* highBird = birdAt({0, 3});
    steps(1);
    // The shot comes from the left and reaches the can at x = 0 before the walker at 1.5. The can
    // uses it up, so the walker's loss comes from the blast alone.
    shot(1, {-4, -4});
    steps(8);
    EXPECT_FALSE(alive(can));
    EXPECT_EQ(nearWalker->stats.curHealth(), 1000 - damage);
    EXPECT_TRUE(burning(nearWalker));
    EXPECT_EQ(lowBird->stats.curHealth(), 1000 - damage);
    EXPECT_TRUE(burning(lowBird));
    EXPECT_EQ(farWalker->stats.curHealth(), 1000);
    EXPECT_FALSE(burning(farWalker));
    EXPECT_EQ(highBird->stats.curHealth(), 1000);
    // Twenty frames are about a third of the spark's one second, so the walker is checked while
    // the spark still exists. The burn must not have cost any health by then either.
    steps(20);
    EXPECT_EQ(nearWalker->stats.curHealth(), 1000 - damage) << "the blast hits once";
    run(1.05);
    EXPECT_EQ(count("OilCanSpark(Clone)"), 0);
}

TEST_F(ShotTest, AnAirstrikeBulletOnTheOilCanPlaysNothingAndFallsOn) {
    ObjRef can = oilCan({0, -2});
    steps(1);
    ObjRef b = bullet({0, 0});
    // At 5 units a second the bullet falls 2.5 units in this time, to y = -2.5, which is past the
    // can centred at -2.
    run(0.5);
    EXPECT_FALSE(alive(can));
    EXPECT_TRUE(alive(b));
    EXPECT_EQ(effectsPlayed(), 0);
    EXPECT_EQ(log.count("Oil Can"), 1);
}

TEST_F(ShotTest, TheCanThatWasHitGoesEvenWhenALaterDropTookItsPlace) {
    ObjRef can = oilCan({0, 0});
    ObjRef rain = world.createObject("AcidRain")->ref();
    // listFreeze now names the rain instead of the can. A shot that removed whatever this field
    // holds would destroy the rain and leave the can it hit.
    freez()->listFreeze = rain;
    steps(1);
    shot(0, {-3, 0});
    steps(6);
    EXPECT_FALSE(alive(can));
    EXPECT_TRUE(alive(rain)) << "the shot removes the can, not the effect dropped after it";
}

TEST_F(ShotTest, AirstrikeBulletsHitLikeCrossbowShotsWhileTheCrossbowIsTheGun) {
    // Gun 2 is included to show that a bullet does not take over the burn of the flame gun: it
    // deals the ordinary 25 and is removed.
    for (int gun : {0, 2, 3}) {
        SCOPED_TRACE("gun " + std::to_string(gun));
        gunChoose::gunIndex = gun;
        EnemyM* e = enemyAt({0, -2});
        EnemyBird* bird = birdAt({4, -2});
        Cannon* k = cannonAt({8, -2});
        steps(1);
        ObjRef b1 = bullet({0, 0});
        ObjRef b2 = bullet({4, 0});
        ObjRef b3 = bullet({8, 0});
        // In 0.6 s a bullet falls 3 units, from y = 0 to -3, beyond the targets at -2, so one that
        // is still alive went through.
        run(0.6);
        const int loss = gun == 3 ? 100 : 25;
        EXPECT_EQ(1000 - e->stats.curHealth(), loss);
        EXPECT_EQ(1000 - bird->stats.curHealth(), loss);
        EXPECT_EQ(1000 - k->stats.curHealth(), 25);
        EXPECT_FALSE(burning(e)) << "bullets never burn";
        EXPECT_EQ(alive(b1), gun == 3);
        EXPECT_EQ(alive(b2), gun == 3);
        EXPECT_TRUE(alive(b3));
        EXPECT_EQ(effectsPlayed(), 0);
        clear({e->object().ref(), bird->object().ref(), k->object().ref(), b1, b2, b3});
    }
}

TEST_F(ShotTest, AnAirstrikeBulletFallsFiveUnitsASecondForTwoSeconds) {
    ObjRef b = bullet({3, 6});
    run(1);
    // From y = 6, one second at 5 units a second leads to 1. The tolerance of 0.1 allows for about
    // one frame of fall, 5/60 or 0.083.
    EXPECT_NEAR(world.resolve(b)->transform.position().y, 1, 0.1);
    EXPECT_FLOAT_EQ(world.resolve(b)->transform.position().x, 3);
    run(1.05);
    EXPECT_FALSE(alive(b));
}

TEST_F(ShotTest, ThePlaneCrossesInAboutElevenSecondsAndThenFreesTheAirstrike) {
    // Set by hand, as no drop happens here. The flag must stay up for the whole crossing and fall
    // only when the plane is removed, between 10.8 and 10.95 s.
    Freez::isOnlyAirStrike = true;
    ObjRef plane = Instantiate(loadTemplate("prefab/shots/AirstrikePlane"))->ref();
    run(10.8);
    EXPECT_TRUE(alive(plane));
    EXPECT_TRUE(Freez::isOnlyAirStrike);
    EXPECT_NEAR(world.resolve(plane)->transform.position().y, 2, 1e-4);
    run(0.15);
    EXPECT_FALSE(alive(plane));
    EXPECT_FALSE(Freez::isOnlyAirStrike);
}

}  // namespace
}  // namespace weapons_test
