// The state summary: counts, texts, panels, and the game's providers.
#include "app/StateDump.h"

#include <gtest/gtest.h>

#include "engine/content/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/MemoryStore.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/state/StateSummary.h"

using engine::Object;

namespace {

// The world is new for each test, but time and the state providers are shared by the whole
// process, so they are reset or removed around each one.
class StateDumpTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::reset(); }
    // Runs after every test, even one that added no provider, so a provider from here cannot fill
    // fields in a later test.
    void TearDown() override { StateSummary::removeStateProvider("test"); }
    // Without a parent the object stays at the root, which matters for the paths expected below.
    Object* make(const char* name, const char* tag = "", Object* parent = nullptr) {
        Object* o = world.createObject(name);
        o->setTag(tag);
        if (parent) o->setParent(parent);
        return o;
    }
    void label(Object* o, const char* text) { o->add<engine::Text>()->text = text; }
    engine::World world;
};

TEST_F(StateDumpTest, CountsActiveObjectsByTag) {
    make("a", "enemy");
    make("b", "enemy");
    make("c", "enemyBird");
    make("d", "enemy")->SetActive(false);
    Object* parent = make("group");
    make("e", "enemy", parent);
    parent->SetActive(false);
    world.destroy(make("f", "enemy"));  // removal requested: gone already
    make("g");
    // Only a and b count as enemies: d is inactive itself, e through its parent, and f is being
    // destroyed. The untagged objects get no entry at all.
    nlohmann::json s = app::stateSummary(world, 0);
    EXPECT_EQ(s["tags"], (nlohmann::json{{"enemy", 2}, {"enemyBird", 1}}));
}

TEST_F(StateDumpTest, TextsOfActiveObjectsUniqueNamesOrPaths) {
    Object* canvas = make("Canvas");
    label(make("Score", "", canvas), "120");
    Object* shop = make("ShopButton", "", canvas);
    label(make("Text", "", shop), "Shop");
    Object* play = make("PlayButton", "", canvas);
    label(make("Text", "", play), "Play");
    Object* twin1 = make("Twin", "", canvas);
    Object* twin2 = make("Twin", "", canvas);
    label(make("Text", "", twin1), "one");
    label(make("Text", "", twin2), "two");
    Object* hidden = make("Hidden", "", canvas);
    label(hidden, "secret");
    hidden->SetActive(false);
    Object* off = make("Off", "", canvas);
    label(off, "disabled");
    off->get<engine::Text>()->enabled = false;
    nlohmann::json s = app::stateSummary(world, 0);
    // Score is the only text object of its name and keeps it. Several are called Text, so these
    // get their full path; the twins share even that, and the second one gets #2. An inactive
    // object and a disabled text are both left out.
    EXPECT_EQ(s["texts"], (nlohmann::json{{"Score", "120"},
                                          {"Canvas/ShopButton/Text", "Shop"},
                                          {"Canvas/PlayButton/Text", "Play"},
                                          {"Canvas/Twin/Text", "one"},
                                          {"Canvas/Twin/Text #2", "two"}}));
}

TEST_F(StateDumpTest, PanelsByNameEndingShownOrNot) {
    Object* canvas = make("Canvas");
    make("LevelCompletePanel", "", canvas)->SetActive(false);
    make("pausepanel", "", canvas);
    Object* hud = make("Hud", "", canvas);
    make("InfoPanel", "", hud);
    hud->SetActive(false);  // shown only when every parent is
    make("PanelBackground", "", canvas);
    make("RootPanel");
    nlohmann::json s = app::stateSummary(world, 0);
    // The name must end in "panel" in any case: pausepanel counts, PanelBackground does not.
    // Hidden panels stay listed with false, unlike hidden texts, which are dropped.
    EXPECT_EQ(s["panels"],
              (nlohmann::json{{"LevelCompletePanel", false}, {"pausepanel", true}, {"InfoPanel", false}, {"RootPanel", true}}));
}

TEST_F(StateDumpTest, GameFieldsAreNullUntilAProviderFillsThem) {
    world.setSceneName("Level3");
    // 30 steps of 1/60 s make the 0.5 s of game time expected below. The time scale is set to 0
    // only afterwards, or the clock would not have moved.
    for (int i = 0; i < 30; ++i) world.step();
    engine::Time::timeScale = 0;
    nlohmann::json s = app::stateSummary(world, 30);
    EXPECT_EQ(s["scene"], "Level3");
    EXPECT_EQ(s["frame"], 30);
    EXPECT_DOUBLE_EQ(s["gameTime"].get<double>(), 0.5);
    EXPECT_EQ(s["timeScale"], 0.0);
    for (const char* k : {"levelNo", "totalEnemyinLevel", "enemy", "spawner", "points", "player"}) {
        // Has to come before the indexing: on a non-const json, s[k] would create a missing key as
        // null, and the next check would pass for a field that is not there.
        ASSERT_TRUE(s.contains(k)) << k;
        EXPECT_TRUE(s[k].is_null()) << k;
    }
    // The provider writes only two of the fields, so the others, such as points, must stay null.
    StateSummary::addStateProvider("test", [](nlohmann::json& st) {
        st["levelNo"] = 3;
        st["spawner"] = {{"state", "COUNTING"}, {"nextWave", 1}, {"totalEnemy", 12}, {"waveCountdown", 2.5}};
    });
    s = app::stateSummary(world, 30);
    EXPECT_EQ(s["levelNo"], 3);
    EXPECT_EQ(s["spawner"]["totalEnemy"], 12);
    EXPECT_TRUE(s["points"].is_null());
}

TEST(StateDumpLevel, ALevelFillsTheGameFields) {
    engine::Time::reset();
    engine::Random::seed(5);
    engine::MemoryStore store;
    store.SetInt("Level", 3);
    engine::World world;
    world.setStore(&store);
    engine::ContentLoader& content = engine::ContentLoader::instance();
    ASSERT_TRUE(content.sceneExists("Level3")) << "Level3 is missing from the content";
    content.attach(world);
    ASSERT_TRUE(world.loadSceneNow("Level3"));
    // 120 steps are 2 s of play, well inside the 5 s countdown, so the spawner is still counting,
    // no wave has begun and the player has full health.
    for (int i = 0; i < 120; ++i) world.step();
    nlohmann::json s = app::stateSummary(world, 120);
    EXPECT_EQ(s["scene"], "Level3");
    EXPECT_EQ(s["levelNo"], 3);
    EXPECT_GT(s["totalEnemyinLevel"].get<double>(), 0);
    EXPECT_TRUE(s["enemy"].is_number());
    ASSERT_TRUE(s["spawner"].is_object());
    EXPECT_EQ(s["spawner"]["state"], "COUNTING");  // the 5 s before the first step
    EXPECT_EQ(s["spawner"]["nextWave"], 0);
    EXPECT_EQ(s["points"], 0);
    ASSERT_TRUE(s["player"].is_object());
    EXPECT_GT(s["player"]["maxHealth"].get<int>(), 0);
    EXPECT_EQ(s["player"]["health"], s["player"]["maxHealth"]);

    ASSERT_TRUE(world.loadSceneNow("Empty"));
    s = app::stateSummary(world, 121);
    // The same world now holds a scene without a level; values of Level3 must not linger in the
    // summary.
    for (const char* k : {"levelNo", "spawner", "points", "player"}) EXPECT_TRUE(s[k].is_null()) << k;
}

}  // namespace
