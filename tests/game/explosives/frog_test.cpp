// Owned defenses in a real level, and the frog's bite with its tongue.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "game/explosives/FrogAnimation.h"
#include "game/player/Player.h"
#include "game/player/gunChoose.h"
#include "tests/game/explosives/ExplosivesFixture.h"

using namespace engine;

namespace explosives_test {
namespace {

// Loads levels with defenses owned in the store and puts still birds within the frog's reach. A
// bite raises the stored feed count and draws the tongue at once, hurts the bird half a second
// later, and keeps the eating animation on for a full second. The helper returns on the frame of
// the bite, so tests take their time zero right after it and step to offsets from there.
class FrogTest : public ExplosivesTest {
protected:
    void loadWithFrog() {
        // Ownership must be stored before the load, because the level decides while starting up
        // which parts to show.
        store.SetInt("OpenImageDefense2", 1);
        loadLevel();
        steps(1);  // the frog's parts are shown at the defenses' first frame and start at the next
        line = byName("Defenses/FrogTongueLine")->get<LineRenderer>();
        ASSERT_NE(line, nullptr);
    }
    int fed() const { return store.GetInt("Feed_Frog"); }
    /// A still bird inside the frog's reach; steps until the frog has bitten at it.
    EnemyBird* birdBitten(int health, Vec2 at = {-8, 0}) {
        // The feed count is the earliest sign of a bite. The loop stops on the frame that changes
        // it, and gives up after five frames.
        const int before = fed();
        EnemyBird* b = birdAt(at, health);
        for (int i = 0; i < 5 && fed() == before; ++i) world.step();
        EXPECT_EQ(fed(), before + 1) << "bitten at its entry";
        return b;
    }
    void runTo(double t) {
        while (Time::time < t) world.step();
    }
    static float length(const LineRenderer* l) { return Vec2::distance(l->GetPosition(0), l->GetPosition(1)); }

    LineRenderer* line = nullptr;
};

TEST_F(FrogTest, OwnedDefensesSetThePlayersHealthAndTheFrogsParts) {
    // Health starts at 5000 and grows with what is owned: defense 2 alone gives 6000, defenses 1
    // and 3 together 7000. Only the stored value 1 counts as owned, so the value 2 in the last row
    // adds no health and shows no frog parts.
    struct Case {
        std::set<int> owned;
        int frogValue;  // stored for defense 2 when it is not simply owned
        int health;
        bool frogParts;
    } cases[] = {
        {{}, 0, 5000, false}, {{2}, 1, 6000, true}, {{1, 3}, 0, 7000, false}, {{2, 4}, 1, 8000, true}, {{}, 2, 5000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frog value " + std::to_string(c.frogValue) + ", health " + std::to_string(c.health));
        // Unowned defenses are written as 0 so that ownership from the previous row does not carry
        // over.
        for (int d : {1, 3, 4}) store.SetInt("OpenImageDefense" + std::to_string(d), c.owned.count(d) ? 1 : 0);
        store.SetInt("OpenImageDefense2", c.frogValue);
        resetExplosiveFlags();
        loadLevel();
        ASSERT_NE(Player::Instance, nullptr);
        EXPECT_EQ(Player::Instance->playerStats.Health, c.health);
        for (int d = 1; d <= 4; ++d)
            EXPECT_EQ(byName("Defenses/Defense" + std::to_string(d))->activeSelf(), c.owned.count(d) > 0) << d;
        EXPECT_EQ(byName("Defenses/FrogReach")->activeSelf(), c.frogParts);
        EXPECT_EQ(byName("Defenses/FrogTongueLine")->activeSelf(), c.frogParts);
    }
}

TEST_F(FrogTest, ABiteCountsAtOnceAndDamagesHalfASecondLater) {
    struct Case {
        const char* what;
        int gun;
        int health;
        std::function<void(EnemyBird*)> meanwhile;  // 0.2 s after the bite
        int loss;                                    // -1: the bird is gone
        bool nullLine;
    };
    // A normal bite takes 25 and one with gun 3 takes 100, so the 20-health bird dies and the
    // 300-health bird keeps 200. A bird may also vanish before the damage is due, and "Null" is
    // logged only when it was removed outright with gun 0.
    const Case cases[] = {
        {"a bite", 0, 100, [](EnemyBird*) {}, 25, false},
        {"a crossbow bite", 3, 300, [](EnemyBird*) {}, 100, false},
        {"a 20-health bird", 0, 20, [](EnemyBird*) {}, -1, false},
        {"the bird flew off", 0, 100, [this](EnemyBird* b) { world.destroy(&b->object()); }, -1, true},
        {"the bird flew off, crossbow", 3, 100, [this](EnemyBird* b) { world.destroy(&b->object()); }, -1, false},
        {"the bird was shot down", 0, 100, [](EnemyBird* b) { b->DamageEnemyBird(1000); }, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetExplosiveFlags();
        loadWithFrog();
        gunChoose::gunIndex = c.gun;
        store.SetInt("Feed_Frog", 0);
        log.lines.clear();
        EnemyBird* bird = birdBitten(c.health);
        // Some cases destroy the bird, so its pointer is used later only where this reference
        // still resolves.
        const ObjRef ref = bird->object().ref();
        const double t0 = Time::time;
        EXPECT_TRUE(Frog::isLineDraw);
        runTo(t0 + 0.2);
        c.meanwhile(bird);
        // The checks at 0.45 s and 0.6 s enclose the damage, which is due 0.5 s after the bite.
        runTo(t0 + 0.45);
        if (world.resolve(ref)) {
            EXPECT_EQ(bird->stats.curHealth(), c.health) << "no damage before the bite";
        }
        runTo(t0 + 0.6);
        Object* left = world.resolve(ref);
        if (c.loss < 0) {
            EXPECT_EQ(left, nullptr);
        } else {
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(c.health - bird->stats.curHealth(), c.loss);
        }
        EXPECT_EQ(log.contains("Null"), c.nullLine);
        EXPECT_FALSE(Frog::isLineDraw);
        EXPECT_FALSE(line->enabled) << "the tongue is in";
        // The count rises by one for the bite itself, even if the bird was gone before it could be
        // hurt.
        EXPECT_EQ(fed(), 1);
    }
}

TEST_F(FrogTest, OfTwoBirdsInQuickSuccessionOnlyTheFirstIsHurt) {
    loadWithFrog();
    EnemyBird* first = birdBitten(100, {-8, 0});
    const double t0 = Time::time;
    runTo(t0 + 0.2);
    EnemyBird* second = birdBitten(100, {-7, 1});
    EXPECT_EQ(world.resolve(Frog::pos), &second->object()) << "the tongue turns to the newcomer";
    // At 1.2 s the half second after either bite is over, so the second bird's full health is
    // final and not merely early. Both bites are still counted as fed.
    runTo(t0 + 1.2);
    EXPECT_EQ(first->stats.curHealth(), 75);
    EXPECT_EQ(second->stats.curHealth(), 100);
    EXPECT_EQ(fed(), 2);
}

TEST_F(FrogTest, TheTongueGrowsTowardsTheBirdAndTheFrogEatsForASecond) {
    loadWithFrog();
    Animator* frog = byName("Defenses/Defense2")->get<Animator>();
    ASSERT_EQ(FrogAnimation::anim, frog);
    EXPECT_FALSE(line->enabled) << "no tongue before a bird comes";
    birdBitten(1000, {-7, 0.5f});
    const double t0 = Time::time;
    EXPECT_TRUE(frog->GetBool("isEat"));
    EXPECT_TRUE(line->enabled);
    const Vec2 mouth = byName("Defenses/Defense2/Mouth")->transform.position();
    const float dist = Vec2::distance(mouth, {-7, 0.5f});
    // Fifteen frames are a quarter of the 60 needed for full length and still well before the
    // tongue goes in at 0.5 s.
    steps(15);
    EXPECT_NEAR(Vec2::distance(line->GetPosition(0), mouth), 0, 0.05f) << "from the mouth (the eating frog moves a little)";
    EXPECT_NEAR(length(line), dist * 15 / 60, 0.02f) << "1/60 of the way per frame";
    // The two checks enclose the end of eating at 1 s. The tongue has long been in by then, so the
    // two have separate timers.
    runTo(t0 + 0.95);
    EXPECT_FALSE(line->enabled) << "in again at the bite";
    EXPECT_TRUE(frog->GetBool("isEat"));
    runTo(t0 + 1.05);
    EXPECT_FALSE(frog->GetBool("isEat"));
}

}  // namespace
}  // namespace explosives_test
