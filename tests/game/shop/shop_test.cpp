// The shop scene: rows built from the store, purchases, upgrades, equip slots.
#include <gtest/gtest.h>

#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/BuyCoins.h"
#include "game/shop/SampleButtonScript.h"
#include "game/shop/Shop.h"

using namespace engine;

namespace {

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        world.setStore(&store);
        // First-run defaults.
        for (auto [k, v] : std::vector<std::pair<const char*, int>>{
                 {"Reapers", 5}, {"shotGunClip", 6}, {"OpenImageWeapons1", 1}, {"equipWeapons1", 1}, {"Level", 1}, {"forAllTheFirst", 1}})
            store.SetInt(k, v);
    }
    void open() {
        ContentLoader::instance().attach(world);
        ASSERT_TRUE(world.loadSceneNow("Shop New"));
        world.step();
        buy = world.find<BuyCoins>();
        ASSERT_NE(buy, nullptr);
    }
    SampleButtonScript* row(const std::string& path) {
        Object* o = world.findByName("Canvas");
        Object* r = o ? o->findChild(path) : nullptr;
        return r ? r->get<SampleButtonScript>() : nullptr;
    }
    std::string label(const std::string& path) { return row(path)->buyLabel()->text; }
    MemoryStore store;
    World world;
    BuyCoins* buy = nullptr;
    CaptureSink log;
    ScopedSink sink{log};
};

TEST_F(ShopTest, FreshStoreShowsTheShotgunOpenedAndTheRestLocked) {
    open();
    EXPECT_EQ(label("WeaponsPanel/Rows/Weapon1"), "UPGRADE");
    EXPECT_EQ(row("WeaponsPanel/Rows/Weapon1")->noOfWeapons->text, "6");
    EXPECT_FALSE(row("WeaponsPanel/Rows/Weapon1")->equipGO->activeSelf());
    EXPECT_EQ(label("WeaponsPanel/Rows/Weapon2"), "Unlock Now! \n4000");
    EXPECT_EQ(row("WeaponsPanel/Rows/Weapon2")->CoinText->text, "Unlock \n on \n Episode 1,\nlevel 4");
    EXPECT_EQ(row("ExplosivesPanel/Rows/Explosive1")->CoinText->text, "Unlock on \n Episode 1,\nlevel 1");
    EXPECT_EQ(row("WeaponsPanel/Rows/Weapon2")->buyImage()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(world.findByName("WeaponSlot1")->get<Image>()->sprite.name, "ui_icon_gun0");
    EXPECT_EQ(Shop::we, 1);
}

TEST_F(ShopTest, OpeningNeedsMoreThanTheAmmoPriceAndTheUnlockCoinsAndEquipsAtOnce) {
    store.SetInt("TotalCoins", 4000);  // M16: ammo 600, unlock 4000
    open();
    buy->Buycoin(2);
    EXPECT_EQ(store.GetInt("OpenImageWeapons2"), 1);
    EXPECT_EQ(store.GetInt("TotalCoins"), 0);
    EXPECT_EQ(store.GetInt("NoOfWeapons2"), 15);
    EXPECT_EQ(store.GetInt("equipWeapons2"), 2);
    EXPECT_EQ(store.GetInt("CounterFirstFour"), 1);
    EXPECT_EQ(label("WeaponsPanel/Rows/Weapon2"), "Buy ammo");
    // Ammo costs its price only while the balance is strictly above it.
    store.SetInt("TotalCoins", 600);
    buy->Buycoin(2);
    EXPECT_EQ(store.GetInt("NoOfWeapons2"), 15);
    store.SetInt("TotalCoins", 601);
    buy->Buycoin(2);
    EXPECT_EQ(store.GetInt("NoOfWeapons2"), 30);
    EXPECT_EQ(store.GetInt("TotalCoins"), 1);
}

TEST_F(ShopTest, ShotgunUpgradesToItsLimitThenShowsMax) {
    store.SetInt("TotalCoins", 100000);
    store.SetInt("shotGunClip", 9);
    open();
    buy->Buycoin(1);
    EXPECT_EQ(store.GetInt("shotGunClip"), 10);
    EXPECT_EQ(label("WeaponsPanel/Rows/Weapon1"), "MAX");
    int coins = store.GetInt("TotalCoins");
    buy->Buycoin(1);
    EXPECT_EQ(store.GetInt("shotGunClip"), 10);
    EXPECT_EQ(store.GetInt("TotalCoins"), coins);
}

TEST_F(ShopTest, ThirdWeaponReplacesSlotThreeAndEmptiedSlotTwoTakesTheNext) {
    store.SetInt("TotalCoins", 1000000);
    open();
    buy->Buycoin(2);
    buy->Buycoin(3);
    buy->Buycoin(4);
    EXPECT_EQ(store.GetInt("equipWeapons2"), 2);
    EXPECT_EQ(store.GetInt("equipWeapons3"), 4);  // the crossbow replaced the flame thrower in slot 3
    EXPECT_TRUE(row("WeaponsPanel/Rows/Weapon3")->equipGO->activeSelf());
    EXPECT_EQ(store.GetInt("FirstFour"), 1);
    buy->imagenullW(2);
    EXPECT_EQ(store.GetInt("equipWeapons2"), 100);
    buy->EuipButtonsList(3);
    EXPECT_EQ(store.GetInt("equipWeapons2"), 3);
}

TEST_F(ShopTest, PurchasesFollowTheShowingTabOnly) {
    store.SetInt("TotalCoins", 100000);
    open();
    world.find<Shop>()->ExplosivesM();
    EXPECT_EQ(Shop::ex, 2);
    world.step();
    buy->Buycoin(2);
    EXPECT_EQ(store.GetInt("OpenImageExplosives2"), 1);
    EXPECT_EQ(store.GetInt("OpenImageWeapons2"), 0);
    EXPECT_EQ(store.GetInt("equipExplosives1"), 2);
    world.find<Shop>()->DefenseM();
    world.step();
    buy->Buycoin(2);
    EXPECT_EQ(store.GetInt("OpenImageDefense2"), 1);
    EXPECT_EQ(label("DefensesPanel/Rows/Defense2"), "Mounted");
    Shop::we = Shop::ex = Shop::df = 0;
    int coins = store.GetInt("TotalCoins");
    buy->Buycoin(3);
    EXPECT_EQ(store.GetInt("TotalCoins"), coins);
}

}  // namespace
