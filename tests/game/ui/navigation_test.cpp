// Start screen fade, first-run defaults, pause toggle, level locks, the kept object.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/level/ButtonSetting.h"
#include "game/state/BattleState.h"
#include "game/ui/DontDestroyOnLoad.h"
#include "game/ui/ForAllFirst.h"
#include "game/ui/LevelManagerUnlocked.h"
#include "game/ui/PauseBtn.h"
#include "game/ui/PreLoader.h"

using namespace engine;

namespace {

// Runs small menu and level-select components in a bare World and reads back their fields, the
// store, the log and the scene name. A test adds components to fresh objects, advances frames with
// steps() and then checks the outcome. The scene source accepts just "Menu" and "LevelPage" and
// builds nothing in them, so loading a scene shows only the effect of the load itself. Clock and
// battle state are static and outlive a test, hence the reset in SetUp.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        BattleState::startLevel();  // no level of an earlier test has ended
        world.setStore(&store);
        world.setSceneSource([](const std::string& n) { return n == "Menu" || n == "LevelPage"; },
                             [](World&, const std::string&) {});
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Declared before the world, which is given its address, so the store is destroyed after it.
    MemoryStore store;
    World world;
    CaptureSink log;
    ScopedSink sink{log};
};

TEST_F(NavigationTest, LogoFadesOutAndInThenLoadsTheMenuAtFourSeconds) {
    auto* group = world.createObject("Logo")->add<CanvasGroup>();
    world.createObject("PreLoader")->add<PreLoader>();
    // Frames count from the first step: alpha is half at 30, zero from 60 to 180, and half again
    // at 210.
    struct At {
        int frame;
        float alpha;
    } checks[] = {{30, 0.5f}, {60, 0.f}, {180, 0.f}, {210, 0.5f}};
    int frame = 0;
    for (const At& a : checks) {
        // Turns absolute frames into a distance: going from 60 to 180 takes 120 steps.
        steps(a.frame - frame);
        frame = a.frame;
        EXPECT_NEAR(group->alpha, a.alpha, 0.02f) << "frame " << a.frame;
    }
    // Stops at frame 239 with no scene; two more steps allow the load to land on 240 or 241.
    steps(239 - frame);
    EXPECT_EQ(world.sceneName(), "");
    steps(2);
    EXPECT_EQ(world.sceneName(), "Menu");
    EXPECT_EQ(log.count("Change the Scene.."), 1);
}

TEST_F(NavigationTest, FirstRunDefaultsAreWrittenOncePerStore) {
    world.createObject("first")->add<ForAllFirst>();
    steps(1);
    auto entries = store.entries();
    // The whole content is compared, so a surplus key fails as well; keys stand in byte order,
    // capitals first.
    std::vector<std::pair<std::string, int>> expected{{"Level", 1}, {"OpenImageWeapons1", 1}, {"Reapers", 5},
                                                      {"equipWeapons1", 1}, {"forAllTheFirst", 1}, {"shotGunClip", 6}};
    EXPECT_EQ(entries, expected);
    // A value unlike the default 5 reveals whether the second component writes the defaults again.
    store.SetInt("Reapers", 0);
    world.createObject("again")->add<ForAllFirst>();
    steps(1);
    EXPECT_EQ(store.GetInt("Reapers"), 0);
}

TEST_F(NavigationTest, PauseToggleStopsAndResumesWithThePanel) {
    Object* panel = world.createObject("PausePanel");
    panel->SetActive(false);
    auto* p = world.createObject("pause")->add<PauseBtn>();
    p->canvas = panel;
    steps(1);
    world.input().push({InputEvent::KeyPress, {}, Key::Escape});
    steps(1);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(panel->activeSelf());
    // The first toggle came from the key, this one calls the method directly; both must act on the
    // same pause state.
    p->paus();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.contains("paused"));
    EXPECT_TRUE(log.contains("resumed"));
}

TEST_F(NavigationTest, LevelButtonsLockAboveTheReleasedLevel) {
    ButtonSetting::releasedLevelStatic = 3;
    struct Case {
        int level;
        bool interactable;
    } cases[] = {{1, true}, {3, true}, {4, false}};
    // Kept in case order, so index i matches cases[i] below.
    std::vector<std::pair<Button*, Image*>> made;
    for (const Case& c : cases) {
        Object* o = world.createObject("L" + std::to_string(c.level));
        auto* b = o->add<Button>();
        auto* lock = world.createObject("lock")->add<Image>();
        auto* u = o->add<LevelManagerUnlocked>();
        u->level = c.level;
        u->image = lock;
        made.push_back({b, lock});
    }
    steps(1);
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].first->interactable, cases[i].interactable) << cases[i].level;
        // The lock is the inverse of the button: with level 3 released, 3 is open and 4 shows its
        // lock.
        EXPECT_EQ(made[i].second->enabled, !cases[i].interactable) << cases[i].level;
    }
    // The static outlives this world, so later tests get level 1 back.
    ButtonSetting::releasedLevelStatic = 1;
}

TEST_F(NavigationTest, OnlyTheFirstKeptObjectSurvivesLoads) {
    Object* first = world.createObject("Keeper");
    first->add<DontDestroyOnLoad>();
    Object* second = world.createObject("Keeper2");
    second->add<DontDestroyOnLoad>();
    world.loadScene("LevelPage");
    steps(1);
    EXPECT_NE(world.findByName("Keeper"), nullptr);
    EXPECT_EQ(world.findByName("Keeper2"), nullptr);
    EXPECT_EQ(DontDestroyOnLoad::Instance, first->get<DontDestroyOnLoad>());
}

}  // namespace
