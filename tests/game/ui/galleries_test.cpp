// Enemy and gift galleries on the level page.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/EnemyCard.h"
#include "game/ui/LevelDoneMark.h"
#include "game/ui/LevelEnemy.h"
#include "game/ui/LevelGiftEnemy.h"

using namespace engine;

namespace {

// Builds the gallery components by hand in an empty world, without loading scenes, so each test
// controls just the entries and stored values it needs.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        world.setStore(&store);
    }
    Image* image() { return world.createObject("img")->add<Image>(); }
    MemoryStore store;
    World world;
    CaptureSink log;
    ScopedSink sink{log};
};

// An entry shows its colours once its index is no higher than the released level. At level 16,
// index 16 is just revealed while 35 stays a black silhouette.
TEST_F(GalleryTest, KindsRevealByReleasedLevelWithTheirHats) {
    store.SetInt("Level", 16);
    store.SetInt("openEnemy", 3);
    auto* g = world.createObject("gallery")->add<LevelEnemy>();
    struct Row {
        int index, serial;
        Color body, hat;
    } rows[] = {{1, 1, Color::white(), Color::white()},
                {16, 9, Color::white(), Color::white()},
                {35, 14, Color::black(), Color::black()},
                {12, 8, Color::white(), Color::white()}};  // index 12 wears no hat: its cap is left alone
    for (const Row& r : rows) {
        LevelEnemy::Enemy e;
        e.index = r.index;
        e.serialNo = r.serial;
        e.img = image();
        e.capImage = image();
        // A grey that is neither the revealed white nor the hidden black, so a hat that was left
        // alone can be told from one that was painted.
        e.capImage->color = {0.3f, 0.3f, 0.3f, 1};
        g->enemy.push_back(e);
    }
    world.step();
    EXPECT_EQ(g->enemy[0].img->color, Color::white());
    EXPECT_EQ(g->enemy[1].capImage->color, Color::white());
    EXPECT_EQ(g->enemy[2].img->color, Color::black());
    EXPECT_EQ(g->enemy[2].capImage->color, Color::black());
    EXPECT_EQ(g->enemy[3].capImage->color, (Color{0.3f, 0.3f, 0.3f, 1}));
    // Each revealed entry overwrites the value in list order: 9 from index 16, then 8 from index
    // 12. The result is the last one written and not the highest, and the old value 3 does not
    // survive.
    EXPECT_EQ(store.GetInt("openEnemy"), 8);  // the last revealed entry of index 2 or more
    // One log line for each of the four entries, revealed or not.
    EXPECT_EQ(log.count("Level : 16"), 4);
}

// The limit differs from that of the enemies: a gift with index 4 is still closed at level 4 and
// opens at 5.
TEST_F(GalleryTest, GiftOpensOnceTheLevelAfterItIsReleased) {
    for (int level : {4, 5}) {
        store.SetInt("Level", level);
        // Each round adds a gallery of its own, so the second result does not depend on what the
        // first one had set.
        auto* g = world.createObject("gifts")->add<LevelGiftEnemy>();
        LevelGiftEnemy::GiftNEnemy e;
        e.index = 4;
        e.img = image();
        e.close = Sprite{"gift_box"};
        e.open = Sprite{"gift_open"};
        g->giftEnemy.push_back(e);
        world.step();
        EXPECT_EQ(g->giftEnemy[0].img->sprite.name, level == 4 ? "gift_box" : "gift_open");
    }
}

TEST_F(GalleryTest, ARevealedKindShowsItsCardAndASilhouetteShowsNothing) {
    store.SetInt("Level", 6);
    auto* card = world.createObject("card")->add<EnemyCard>();
    card->panel = world.createObject("panel");
    card->panel->SetActive(false);
    card->title = world.createObject("title")->add<Text>();
    card->body = world.createObject("body")->add<Text>();
    card->picture = image();
    // The last number of a kind is the level that reveals it. With level 6 released, Raider and
    // Brute are open and Ogre is not.
    card->kinds = {{"Raider", "Health 50", Sprite{"enemy1_raider"}, 1}, {"Brute", "Health 150", Sprite{"enemy4_brute"}, 6},
                   {"Ogre", "Health 1500", Sprite{"boss7_ogre"}, 15}};
    world.step();
    card->Show(2);  // level 15 is not released: a silhouette
    EXPECT_FALSE(card->panel->activeSelf());
    // Past the end of the three kinds: the call must be ignored and must not read outside the
    // list.
    card->Show(7);
    EXPECT_FALSE(card->panel->activeSelf());
    // The argument counts from 0, so 1 is Brute. Its level equals the released one, which is
    // enough.
    card->Show(1);
    EXPECT_TRUE(card->panel->activeSelf());
    EXPECT_EQ(card->title->text, "Brute");
    EXPECT_EQ(card->body->text, "Health 150");
    EXPECT_EQ(card->picture->sprite.name, "enemy4_brute");
    card->Hide();
    EXPECT_FALSE(card->panel->activeSelf());
    // Raider asks for level 1, so a plain comparison with 0 would hide it.
    store.SetInt("Level", 0);  // before the first-run defaults the first kind still shows
    card->Show(0);
    EXPECT_EQ(card->title->text, "Raider");
}

// The mark follows the stored count of wins, SingleLevel plus the number. Level 3 has two wins and
// level 4 only a failure.
TEST_F(GalleryTest, LevelButtonsMarkLevelsCompletedAtLeastOnce) {
    store.SetInt("SingleLevel3", 2);
    store.SetInt("SingleLevel_Failed4", 1);
    std::vector<Object*> marks;
    for (int level : {3, 4}) {
        auto* m = world.createObject("button")->add<LevelDoneMark>();
        m->level = level;
        m->mark = world.createObject("mark");
        // The mark itself is kept, not the component, because its active state is the visible
        // result.
        marks.push_back(m->mark);
    }
    world.step();
    EXPECT_TRUE(marks[0]->activeSelf());
    EXPECT_FALSE(marks[1]->activeSelf()) << "a lost level is not done";
}

}  // namespace
