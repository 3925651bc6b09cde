// Enemy and gift galleries on the level page.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "game/ui/LevelEnemy.h"
#include "game/ui/LevelGiftEnemy.h"

using namespace engine;

namespace {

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
        e.capImage->color = {0.3f, 0.3f, 0.3f, 1};
        g->enemy.push_back(e);
    }
    world.step();
    EXPECT_EQ(g->enemy[0].img->color, Color::white());
    EXPECT_EQ(g->enemy[1].capImage->color, Color::white());
    EXPECT_EQ(g->enemy[2].img->color, Color::black());
    EXPECT_EQ(g->enemy[2].capImage->color, Color::black());
    EXPECT_EQ(g->enemy[3].capImage->color, (Color{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_EQ(store.GetInt("openEnemy"), 8);  // the last revealed entry of index 2 or more
    EXPECT_EQ(log.count("Level : 16"), 4);
}

TEST_F(GalleryTest, GiftOpensOnceTheLevelAfterItIsReleased) {
    for (int level : {4, 5}) {
        store.SetInt("Level", level);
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

}  // namespace
