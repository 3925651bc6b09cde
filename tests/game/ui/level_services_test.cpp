// Release of the next level, result-panel moves, backgrounds by level, achievements from counters.
#include <gtest/gtest.h>

#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/MemoryStore.h"
#include "game/level/ButtonSetting.h"
#include "game/level/timer.h"
#include "game/services/GameServices.h"
#include "game/ui/GameWindows.h"

using namespace engine;

namespace {

// Runs the real level scenes against an empty in-memory store, so each stored number a test finds
// was either set by it or written by the scene.
class LevelServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Random::seed(3);
        world.setStore(&store);
        ContentLoader::instance().attach(world);
        // The active service is static. Clearing it keeps one test's service from being used by
        // the next.
        GameServices::setActive(nullptr);
    }
    void load(const std::string& scene) {
        ASSERT_TRUE(world.loadSceneNow(scene));
        world.step();
    }
    MemoryStore store;
    World world;
    CaptureSink log;
    ScopedSink sink{log};
};

// The cases sit on the borders: 15 is still day and 16 dusk, 29 still dusk and 30 night. Level 46
// has the winter picture.
TEST_F(LevelServicesTest, BackgroundFollowsTheLevelNumber) {
    struct Case {
        const char* scene;
        const char* sprite;
    } cases[] = {{"Level0", "bg1_day"}, {"Level15", "bg1_day"}, {"Level16", "bg2_dusk"}, {"Level29", "bg2_dusk"},
                 {"Level30", "bg3_night"}, {"Level46", "bg4_winter"}};
    for (const Case& c : cases) {
        load(c.scene);
        EXPECT_EQ(world.findByName("Background")->get<SpriteRenderer>()->sprite.name, c.sprite) << c.scene;
    }
}

TEST_F(LevelServicesTest, ButtonSettingReleasesTheNextLevelAndCountsTheCompletion) {
    store.SetInt("Level", 19);
    load("Level19");
    Object* o = world.createObject("panel");
    // Adding the component does the work at once. There is no step before the checks, so the level
    // number must already be known from the loaded scene.
    o->add<ButtonSetting>();
    EXPECT_EQ(ButtonSetting::releasedLevelStatic, 20);
    EXPECT_EQ(store.GetInt("Level"), 20);
    EXPECT_EQ(store.GetInt("SingleLevel19"), 1);
    // Replaying an older level releases nothing new but still counts.
    load("Level5");
    // Level 5 would release 6, which is below the stored 20. The stored value must not go down.
    world.createObject("panel")->add<ButtonSetting>();
    EXPECT_EQ(store.GetInt("Level"), 20);
    EXPECT_EQ(store.GetInt("SingleLevel5"), 1);
    EXPECT_TRUE(log.contains("Single Level 1"));
}

TEST_F(LevelServicesTest, RetryNextLevelAndHomeLoadTheirScenesAndResumeTime) {
    load("Level60");
    // Result panels are left with time stopped. Without the reset to 1, the scene loaded next
    // would stand still.
    Time::timeScale = 0;
    world.find<GameWindows>()->Retry();
    world.step();
    EXPECT_EQ(world.sceneName(), "Level60");
    EXPECT_EQ(Time::timeScale, 1);
    world.find<GameWindows>()->NextLevel();  // there is no "Level61": the level page
    world.step();
    EXPECT_EQ(world.sceneName(), "LevelPage");
    load("Level60");
    Time::timeScale = 0;
    world.find<GameWindows>()->homePage();
    world.step();
    EXPECT_EQ(world.sceneName(), "Menu");
    EXPECT_EQ(Time::timeScale, 1);  // the menu runs too
}

TEST_F(LevelServicesTest, AchievementsUnlockFromCountersOfTheCurrentLevel) {
    // Enough for the first coin achievement but not for the second, so the checks below show both
    // sides of a limit.
    store.SetInt("TotalCoins", 99999);
    store.SetInt("SingleLevel_Failed7", 5);
    store.SetInt("SingleLevel_Failed8", 50);
    load("Level7");
    for (int i = 0; i < 70; ++i) world.step();  // the local account signs in after a second
    // The cast gives null if some other service is active, and the assertion stops the test before
    // the pointer is used.
    auto* services = dynamic_cast<LocalGameServices*>(&GameServices::active());
    ASSERT_NE(services, nullptr);
    // Signs in again without a callback. The frames after it give the sign-in time to finish and
    // the counters time to be looked at.
    services->authenticate(nullptr);
    for (int i = 0; i < 70; ++i) world.step();
    EXPECT_EQ(store.GetInt("Achievement:EG_pocket_money"), 1);
    EXPECT_EQ(store.GetInt("Achievement:EG_call_me_reach"), 0);
    EXPECT_EQ(store.GetInt("Achievement:EG_never_giving_up"), 1);
    EXPECT_EQ(store.GetInt("Achievement:EG_the_art_of_persistence"), 0);  // level 8's failures don't count here
    EXPECT_TRUE(log.contains("Loose Level 5 times"));
}

}  // namespace
