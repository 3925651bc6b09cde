// The ground-enemy templates: their kinds' values at work, death and hat animations, and a level lost to them.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyM.h"
#include "game/enemies/TextOnSpotScript.h"
#include "game/explosives/Freez.h"
#include "game/level/GameMaster.h"
#include "game/player/Player.h"

using namespace engine;

namespace {

// Checks a roster of enemy templates against the values each row expects, then plays a level until
// the player has lost. The parameterised fixture loads a template by its row's name, so each row
// is run through both the walk-and-death test and the hat test. Clock, random seed, freeze flag
// and time scale are static and outlive a test, so the fixtures set them back, while world, store
// and log are built anew. Tests apply damage by direct call and then step the world, because
// walking, animations, payment and removal all happen in frames.
struct Kind {
    const char* name;
    int health;
    float speed;
    int damage;
    int points;
    int hatOff;  // 0: no hat
};

// The roster of ground enemies, in the order they first come in the campaign.
const Kind kKinds[] = {
    {"1Enemy", 100, 1.8f, 35, 10, 0},          {"2Enemy", 50, 2.2f, 35, 12, 0},
    {"4Enemy", 150, 1.0f, 30, 25, 0},          {"5EnemyHat", 120, 1.0f, 7, 30, 60},
    {"6EnemyHat", 100, 1.8f, 12, 30, 50},      {"7Boss", 1500, 0.5f, 100, 300, 0},
    {"8EnemyHat", 250, 0.9f, 12, 40, 150},     {"9Enemy", 200, 1.1f, 20, 45, 0},
    {"10EnemyHat", 220, 1.0f, 10, 50, 110},    {"15Boss", 4500, 0.6f, 150, 600, 0},
    {"8EnemyHat 20", 600, 1.3f, 60, 60, 320},  {"11EnemyHat", 400, 2.4f, 35, 60, 200},
    {"12EnemyHat", 900, 0.9f, 90, 80, 500},    {"13EnemyHat", 600, 1.5f, 50, 90, 300},
    {"21Boss", 6000, 0.45f, 200, 1500, 0},
};

class EnemyTemplateTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        Time::reset();
        Random::seed(7);
        EnemyM::isFreezeOn = false;
        Freez::isOnlyFreeze = false;
        GameMaster::points = 0;
        world.setStore(&store);
        world.createObject("GameMaster")->add<GameMaster>();
    }
    // Gives null when the template cannot be instantiated or carries no EnemyM, so a caller should
    // assert on the result before using it.
    EnemyM* spawn(Vec2 at) {
        Object* o = Instantiate(loadTemplate(std::string("prefab/enemies/") + GetParam().name), at);
        return o ? o->get<EnemyM>() : nullptr;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Declared before the world that is given its address, so it is destroyed after it. The sink
    // likewise follows the log it refers to.
    MemoryStore store;
    World world;
    CaptureSink log;
    ScopedSink sink{log};
};

TEST_P(EnemyTemplateTest, WalksAtItsSpeedShowsItsHealthAndPaysItsPointsAtTheEndOfItsDeath) {
    const Kind& k = GetParam();
    EnemyM* e = spawn({10, -5});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->object().name, std::string(k.name) + "(Clone)");
    EXPECT_EQ(e->object().tag(), "enemy");
    // A step is a sixtieth of a second, so a speed of 1.8 takes the enemy from x 10 to 8.2.
    steps(60);  // one second of walking, from its first frame
    EXPECT_NEAR(e->transform().position().x, 10 - k.speed, 0.01f);
    EXPECT_EQ(e->playerDamageAmount, k.damage);
    EXPECT_FALSE(e->burnEnemy->activeSelf());

    Object* fill = e->object().findChild("HealthBar/Fill");
    ASSERT_NE(fill, nullptr);
    // The division is in whole numbers, and the expected fill repeats it: for 50 health the hit is
    // 12 and the bar shows 1 - 12/50 = 0.76.
    e->DamageEnemy(k.health / 4);
    steps(1);
    EXPECT_NEAR(fill->get<Image>()->fillAmount, 1 - float(k.health / 4) / k.health, 1e-4f);
    EXPECT_LT(fill->get<SpriteRenderer>()->size.x, e->object().findChild("HealthBar")->get<SpriteRenderer>()->size.x);

    // The enemy is deleted later in this test, so it is followed by a reference that resolves to
    // null and not by its pointer.
    ObjRef ref = e->object().ref();
    // More than the three quarters left, so the enemy dies in any row. The points text is there at
    // once, before the next step.
    e->DamageEnemy(k.health);
    EXPECT_EQ(world.findAll<TextOnSpotScript>().size(), 1u);
    steps(30);
    ASSERT_NE(world.resolve(ref), nullptr);  // the death animation is still playing
    EXPECT_EQ(GameMaster::points, 0);
    // Brings the count to 70 frames since the kill. The death animation has to end between frames
    // 30 and 70, and the points come only with that end.
    steps(40);
    EXPECT_EQ(world.resolve(ref), nullptr);
    EXPECT_EQ(GameMaster::points, k.points);
    EXPECT_EQ(store.GetInt("KillEnemy"), 1);
}

TEST_P(EnemyTemplateTest, HatFliesOffAndIsGoneWhenItsAnimationEnds) {
    const Kind& k = GetParam();
    EnemyM* e = spawn({10, -5});
    steps(1);
    Object* hat = e->object().findChild("hat");
    // Rows without a hat must lack both the flag and the child object, and have nothing further to
    // test.
    if (k.hatOff == 0) {
        EXPECT_FALSE(e->isHat);
        EXPECT_EQ(hat, nullptr);
        return;
    }
    ASSERT_NE(hat, nullptr);
    ASSERT_EQ(e->hat, hat);
    ObjRef ref = hat->ref();
    Vec2 worn = hat->transform.localPosition();
    // For 120 health and a threshold of 60 this is a hit of 60, leaving 60, which still counts as
    // enough to send the hat off.
    e->DamageEnemy(k.health - k.hatOff);  // leaves it exactly at the threshold
    steps(20);
    ASSERT_NE(world.resolve(ref), nullptr);
    EXPECT_GT(hat->transform.localPosition().y, worn.y);  // on its way up
    steps(30);
    EXPECT_EQ(world.resolve(ref), nullptr);
    EXPECT_EQ(e->hat, nullptr);
    EXPECT_EQ(log.count("Hat Destroy."), 1);

    // One hit across the threshold leaves the hat on.
    EnemyM* other = spawn({5, -5});
    steps(1);
    // One point more: 61 from 120 leaves 59, below the threshold of 60. The wait that follows is
    // longer than the 50 frames in which the first hat was gone.
    other->DamageEnemy(k.health - k.hatOff + 1);
    steps(60);
    EXPECT_NE(other->object().findChild("hat"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(GroundEnemies, EnemyTemplateTest, ::testing::ValuesIn(kKinds), [](const auto& info) {
    std::string n = info.param.name;
    // Test names may hold only letters, digits and underscores, so "8EnemyHat 20" becomes
    // "8EnemyHat_20".
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
});

class LevelLostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Random::seed(11);
        EnemyM::isFreezeOn = false;
        world.setStore(&store);
        ContentLoader::instance().attach(world);
    }
    // Losing the level sets the static time scale to 0, which would otherwise carry over into the
    // next test.
    void TearDown() override { Time::timeScale = 1; }
    MemoryStore store;
    World world;
    CaptureSink log;
    ScopedSink sink{log};
};

TEST_F(LevelLostTest, EnemiesWalkInHaltAtThePlayerAndWearItDownUntilTheLevelIsLost) {
    ASSERT_TRUE(world.loadSceneNow("Level3"));
    world.step();
    Player* p = Player::Instance;
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->playerStats.Health, 5000);
    p->playerStats.curHealth(120);  // a worn-down player, so that the test stays short
    Image* bar = world.findByName("PlayerHealth")->findChild("Fill")->get<Image>();
    Object* panel = p->lvlFail;
    ASSERT_NE(panel, nullptr);

    float lastFill = 1;
    bool sawHaltedAtPlayer = false;
    int frames = 0;
    // Capped at 7200 frames, two minutes of play, so that a level that is not lost ends in the
    // assertion below and not in an endless loop.
    while (!panel->activeSelf() && frames < 60 * 120) {
        world.step();
        ++frames;
        EXPECT_LE(bar->fillAmount, lastFill);
        lastFill = bar->fillAmount;
        // Despite its name, isMove is true while an enemy stands halted.
        for (EnemyM* e : world.findAll<EnemyM>())
            if (e->isMove && e->transform().position().x < -10) sawHaltedAtPlayer = true;
    }
    ASSERT_TRUE(panel->activeSelf()) << "still standing after " << frames / 60 << " s";
    EXPECT_TRUE(sawHaltedAtPlayer);
    EXPECT_EQ(p->playerStats.curHealth(), 0);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(store.GetInt("SingleLevel_Failed3"), 1);
    // Nothing moves while the panel shows.
    std::vector<float> xs;
    // Time is stopped but frames still run. The later comparison pairs enemies by their order in
    // the list, so it relies on none being added or removed meanwhile.
    for (EnemyM* e : world.findAll<EnemyM>()) xs.push_back(e->transform().position().x);
    for (int i = 0; i < 120; ++i) world.step();
    std::size_t i = 0;
    for (EnemyM* e : world.findAll<EnemyM>()) EXPECT_FLOAT_EQ(e->transform().position().x, xs[i++]);
    // Still 1 after 120 more frames: the loss is booked once, not per frame while the panel is up.
    EXPECT_EQ(store.GetInt("SingleLevel_Failed3"), 1);
}

}  // namespace
