// Throws of the dynamite and the molotov, their burst at the target, and the blasts.
#include <gtest/gtest.h>

#include "game/explosives/Testing.h"
#include "game/player/Projectile.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace engine;

namespace weapons_test {
namespace {

// Throws explosives from a fixed point, follows them to their burst and checks what the blast does
// to targets nearby. Freez::kind picks the thrown template by index, and Testing::pos holds the
// point whose x ends the flight, so both must be set before the frames that use them. ThrowTest
// calls Throw directly on a bare thrower, BlastTest places a blast straight onto its targets, and
// ThrowOnReleaseTest goes through a loaded level and a pointer release. Both statics are shared by
// the tests, so each sets the values it depends on.
class ThrowTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        addSoundPlayer();
        Object* o = world.createObject("Thrower");
        Object* point = world.createObject("throwPoint");
        point->setParent(o, false);
        point->transform.setPosition(kThrowPoint);
        thrower = o->add<Projectile>();
        thrower->throwPoint = point;
        // The order matters because Freez::kind is the index: 0 throws the dynamite, 1 the
        // molotov, and a kind beyond the list throws nothing.
        thrower->Explosives = {loadTemplate("prefab/shots/ThrownDynamite"), loadTemplate("prefab/shots/ThrownMolotov")};
        Freez::kind = 0;
    }
    // Returns the first flying explosive, or null if there is none. One that has burst but is
    // still in the object list is skipped as removing.
    Object* thrown() const {
        for (Object* o : world.objects())
            if (!o->removing() && (o->name == "ThrownDynamite(Clone)" || o->name == "ThrownMolotov(Clone)")) return o;
        return nullptr;
    }
    Object* blast() const {
        for (Object* o : world.objects())
            if (!o->removing() && (o->name == "DynamiteBlast(Clone)" || o->name == "MolotovBlast(Clone)")) return o;
        return nullptr;
    }
    static constexpr Vec2 kThrowPoint{-12.7f, -3.8f};
    Projectile* thrower = nullptr;
};

TEST_F(ThrowTest, TheThrownExplosivePassesThroughTheTargetAfterTheFlightTime) {
    // The targets cover right and below, right and above, far right, straight up and left of the
    // throw point, so the launch speed is tried in each horizontal direction and with none.
    const Vec2 targets[] = {{5, -4}, {-2, 3}, {8, -7}, {kThrowPoint.x, 2}, {-15, -6}};
    for (Vec2 target : targets) {
        SCOPED_TRACE("target " + std::to_string(target.x) + ", " + std::to_string(target.y));
        Testing::pos = {1000, 0};  // no burst: follow the whole flight
        thrower->Throw(target.x, target.y);
        Object* o = thrown();
        ASSERT_NE(o, nullptr);
        steps(60);  // timeTillHit = 1 s
        // Box2D's integration lands g·T·dt/2 ≈ 0.08 below the exact parabola.
        EXPECT_NEAR(o->transform.position().x, target.x, 0.02);
        EXPECT_NEAR(o->transform.position().y, target.y, 0.12);
        // The flown explosive must go before the next throw, since thrown() returns the first
        // match and could pick the old one.
        world.destroy(o);
        steps(1);
    }
    EXPECT_EQ(timesPlayed("effect5"), 5);
}

TEST_F(ThrowTest, ThrownLeftOfTheThrowPointItBurstsInItsFirstFrame) {
    // The throw starts at x = -12.7, already to the right of -15. The x test is therefore met at
    // once, and the blast appears beside the thrower instead of at the target.
    Testing::pos = {-15, -3};
    thrower->Throw(-15, -3);
    steps(1);
    EXPECT_EQ(thrown(), nullptr);
    Object* b = blast();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "DynamiteBlast(Clone)");
    EXPECT_LT(Vec2::distance(b->transform.position(), kThrowPoint), 0.5f) << "next to the throw point";
    EXPECT_TRUE(log.contains("Position"));
    EXPECT_TRUE(log.contains("FRee.Kind : 0"));
    EXPECT_TRUE(log.contains("TEsting : -15"));
    run(1.05);
    EXPECT_EQ(blast(), nullptr) << "a blast lasts 1 s";
}

TEST_F(ThrowTest, ItBurstsWhereItFirstPassesTheTargetsXOrVanishesAfterTwoSeconds) {
    Freez::kind = 1;
    Testing::pos = {5, -4};
    thrower->Throw(5, -4);
    Object* b = nullptr;
    // The flight takes 60 frames, so 90 leave a margin. Stopping at the first frame with a blast
    // measures it where it appeared.
    for (int i = 0; i < 90 && !b; ++i) {
        world.step();
        b = blast();
    }
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "MolotovBlast(Clone)");
    // The throw covers 17.7 units of x in one second, about 0.3 a frame, so the burst may come up
    // to that far beyond the target.
    EXPECT_LT(Vec2::distance(b->transform.position(), {5, -4}), 0.4f);

    world.destroy(b);
    Testing::pos = {kThrowPoint.x, 4};
    thrower->Throw(kThrowPoint.x, 4);  // straight up: its x never passes the target's
    run(1.95);
    EXPECT_NE(thrown(), nullptr);
    run(0.1);
    EXPECT_EQ(thrown(), nullptr);
    EXPECT_EQ(blast(), nullptr);
}

TEST_F(ThrowTest, AKindWithoutAThrownTemplateThrowsNothingAndABlastlessKindBurstsAsTheThrownOne) {
    Freez::kind = 3;
    thrower->Throw(5, -4);
    EXPECT_EQ(thrown(), nullptr);
    EXPECT_TRUE(log.contains("Projectile: no thrown template for explosive kind 3"));

    Freez::kind = 0;
    Testing::pos = {-15, -3};
    thrower->Throw(-15, -3);
    // Kind 4 has no blast of its own, so the burst falls back to the kind that was thrown, here
    // the dynamite.
    Freez::kind = 4;  // an oil can picked up while the dynamite flies
    steps(1);
    ASSERT_NE(blast(), nullptr);
    EXPECT_EQ(blast()->name, "DynamiteBlast(Clone)");
}

using BlastTest = BattleTest;

TEST_F(BlastTest, ItActsByTheKindAtTheMomentOfContact) {
    struct Case {
        int kindAtContact;
        int loss;
        bool burns;
    } cases[] = {{0, 25, false}, {1, 0, true}, {2, 0, false}, {6, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kindAtContact));
        EnemyM* e = enemyAt({0, -5});
        EnemyBird* b = birdAt({0.5f, -4.5f});
        steps(1);
        // The blast is created under one kind and switched to another before any frame runs.
        // Contact comes in the next step, so only the later kind may count: for case 0 it starts
        // as 1 yet must deal 25 without burning.
        Freez::kind = c.kindAtContact == 0 ? 1 : 0;  // thrown as the other kind
        Object* blast = Instantiate(loadTemplate("prefab/effects/DynamiteBlast"), {0, -5}, 0);
        Freez::kind = c.kindAtContact;
        steps(1);
        EXPECT_EQ(1000 - e->stats.curHealth(), c.loss);
        EXPECT_EQ(1000 - b->stats.curHealth(), c.loss);
        EXPECT_EQ(burning(e), c.burns);
        EXPECT_EQ(burning(b), c.burns);
        for (Object* o : {&e->object(), &b->object(), blast}) world.destroy(o);
        steps(1);
    }
}

class ThrowOnReleaseTest : public WeaponsLevelTest {
protected:
    Text* countLabel = nullptr;
    void addExplosives() {
        countLabel = world.createObject("DynamiteCount")->add<Text>();
        // The level's own explosive deployment when it has one; the thrower refreshes that one.
        auto* f = world.find<Freez>();
        if (!f) f = world.createObject("Explosives")->add<Freez>();
        Freez::Explosives button;
        // Type 1 ties the label to the stored count NoOfExplosives1, which belongs to kind 0, as
        // types count from 1 and kinds from 0.
        button.type = 1;
        button.t = countLabel;
        f->explo.push_back(button);
    }
};

TEST_F(ThrowOnReleaseTest, AReleaseOverTheBattlefieldThrowsTheArmedDynamiteThere) {
    load("Level3", [this] { addExplosives(); });
    EXPECT_EQ(Freez::kind, -1) << "the level start resets the kind";
    store.SetInt("NoOfExplosives1", 3);
    // Arming must follow the load, because the level start sets the kind back to -1.
    Freez::kind = 0;
    Freez::isDynamite = true;
    release(kField);
    world.step();
    EXPECT_NEAR(Testing::pos.x, kField.x, 1e-3);
    EXPECT_NEAR(Testing::pos.y, kField.y, 1e-3);
    EXPECT_EQ(count("ThrownDynamite(Clone)"), 1);
    EXPECT_TRUE(log.contains("Collider hit tag : FreezCollider"));
    EXPECT_FALSE(Freez::isDynamite);
    // The label starts without the count, so the 3 shows that the throw refreshed it from the
    // store. The throw itself takes nothing off the count.
    EXPECT_EQ(countLabel->text, "3");
    EXPECT_EQ(timesPlayed("effect5"), 1);
}

TEST_F(ThrowOnReleaseTest, NothingIsThrownWithoutAnArmedExplosiveOrOverNothing) {
    load();
    // A point above the battlefield, where a release finds nothing to throw at.
    const Vec2 hud{0, 8};
    release(kField);
    world.step();
    EXPECT_EQ(count("ThrownDynamite(Clone)"), 0);
    Freez::kind = 1;
    Freez::isMolotov = true;
    release(hud);
    world.step();
    EXPECT_NEAR(Testing::pos.y, hud.y, 1e-3) << "every release records the point";
    EXPECT_EQ(count("ThrownMolotov(Clone)"), 0);
    EXPECT_TRUE(Freez::isMolotov) << "still armed for the next release";
}

}  // namespace
}  // namespace weapons_test
