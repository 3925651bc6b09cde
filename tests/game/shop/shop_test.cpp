// The shop scene: rows built from the store, purchases, upgrades, equip slots.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/shop/createShopDefense.h"
#include "game/shop/createShopExplosives.h"
#include "game/shop/createShopWeapons.h"
#include "tests/game/shop/ShopFixture.h"

using namespace engine;

namespace {

using ShopTest = ShopFixture;

// Checks what the shop shows before anything is bought. The literals come from the catalogue and
// the first-run store, so a change to either shows up here first.
TEST_F(ShopTest, FreshStoreShowsTheShotgunOpenedAndTheRestLocked) {
    open();
    EXPECT_EQ(label("WeaponsPanel/Rows/Weapon1"), "UPGRADE");
    EXPECT_EQ(row("WeaponsPanel/Rows/Weapon1")->noOfWeapons->text, "6");
    EXPECT_FALSE(row("WeaponsPanel/Rows/Weapon1")->equipGO->activeSelf());
    EXPECT_EQ(label("WeaponsPanel/Rows/Weapon2"), "Unlock Now! \n4000");
    // The hint names the level whose first win gives the item (the game has no episodes).
    EXPECT_EQ(row("WeaponsPanel/Rows/Weapon2")->CoinText->text, "Free after\nlevel 4");
    EXPECT_EQ(row("ExplosivesPanel/Rows/Explosive1")->CoinText->text, "Free after\nlevel 1");
    // The buy image of a row that cannot be bought yet is half grey. The fresh store has too few
    // coins for the 4000 unlock.
    EXPECT_EQ(row("WeaponsPanel/Rows/Weapon2")->buyImage()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(world.findByName("WeaponSlot1")->get<Image>()->sprite.name, "ui_icon_gun0");
    // The weapons tab is the one showing after open(). Tests that buy weapons rely on this and
    // switch no tab first.
    EXPECT_EQ(Shop::we, 1);
}

// Walks one weapon through both prices. The first Buycoin(2) pays 4000 to unlock it and also gives
// 40 rounds and slot 2, while the second pays 600 for 40 more.
TEST_F(ShopTest, OpeningCostsTheUnlockCoinsAndEquipsAtOnce) {
    store.SetInt("TotalCoins", 4000);  // M16: ammo 600, unlock 4000
    open();
    buy->Buycoin(2);
    EXPECT_EQ(store.GetInt("OpenImageWeapons2"), 1);
    EXPECT_EQ(store.GetInt("TotalCoins"), 0);
    EXPECT_EQ(store.GetInt("NoOfWeapons2"), 40);
    EXPECT_EQ(store.GetInt("equipWeapons2"), 2);
    EXPECT_EQ(store.GetInt("CounterFirstFour"), 1);
    EXPECT_EQ(label("WeaponsPanel/Rows/Weapon2"), "Buy ammo");
    // Exactly the ammunition price is enough.
    store.SetInt("TotalCoins", 600);
    // The same call now buys ammunition, because OpenImageWeapons2 is 1. The count goes from 40 to
    // 80, so a purchase adds to the stock and does not set it.
    buy->Buycoin(2);
    EXPECT_EQ(store.GetInt("NoOfWeapons2"), 80);
    EXPECT_EQ(store.GetInt("TotalCoins"), 0);
}

// Every purchase of every catalogue, locked and opened: one coin short is refused and changes
// nothing; exactly the price paid goes through and leaves 0.
TEST_F(ShopTest, EveryPurchaseNeedsItsPriceAndNoMore) {
    open();
    struct Case {
        std::string what;
        int tab;  // 1 weapons, 2 explosives, 3 defenses
        int index;
        std::string openedKey;  // empty: the item's opened flag stays as a fresh store has it
        int price;
        std::string boughtKey;  // the key the purchase raises or sets
    };
    // The cases are built from the lists in the opened scene, so prices and names follow the
    // catalogue and are not copied here.
    std::vector<Case> cases;
    for (const auto& v : world.find<createShopWeapons>()->list) {
        std::string n = std::to_string(v.index);
        // Weapon 1 starts opened, so it has no unlock case. Its purchase raises shotGunClip and
        // not a NoOfWeapons count.
        if (v.index == 1) {
            cases.push_back({"upgrade " + v.name, 1, 1, "", v.coins, "shotGunClip"});
            continue;
        }
        cases.push_back({"unlock " + v.name, 1, v.index, "", v.FirstUnlockCoins, "OpenImageWeapons" + n});
        cases.push_back({"ammo " + v.name, 1, v.index, "OpenImageWeapons" + n, v.coins, "NoOfWeapons" + n});
    }
    for (const auto& v : world.find<createShopExplosives>()->list) {
        std::string n = std::to_string(v.index);
        cases.push_back({"unlock " + v.name, 2, v.index, "", v.FirstUnlockCoins, "OpenImageExplosives" + n});
        cases.push_back({"stock " + v.name, 2, v.index, "OpenImageExplosives" + n, v.coins, "NoOfExplosives" + n});
    }
    for (const auto& v : world.find<createShopDefense>()->list)
        cases.push_back({"unlock " + v.name, 3, v.index, "", v.FirstUnlockCoins, "OpenImageDefense" + std::to_string(v.index)});
    // Guards against an empty or shortened list, which would let the loop below pass without
    // testing anything. The sum is 1 upgrade, 3 weapons and 7 explosives with two purchases each,
    // and 4 defenses with one, which makes 25 cases.
    ASSERT_EQ(cases.size(), 1u + 3 * 2 + 7 * 2 + 4);

    for (const Case& c : cases)
        for (int shortBy : {1, 0}) {
            SCOPED_TRACE(c.what + (shortBy ? ", one coin short" : ", exactly the price"));
            // Each round gets a store of its own, so coins, opened flags and counts from an
            // earlier purchase cannot affect the next one.
            engine::MemoryStore fresh;
            firstRun(fresh);
            if (!c.openedKey.empty()) fresh.SetInt(c.openedKey, 1);
            // For a price of 4000 the two rounds start with 3999 and 4000 coins.
            fresh.SetInt("TotalCoins", c.price - shortBy);
            world.setStore(&fresh);
            open();
            Shop& tabs = *world.find<Shop>();
            // Buycoin takes only an index, and the showing tab decides which catalogue it means.
            // Tab 1 needs no call because the shop opens on it.
            if (c.tab == 2) tabs.ExplosivesM();
            if (c.tab == 3) tabs.DefenseM();
            // Read after open() and compared relatively, since some keys count up from a value
            // above 0 and others are flags going from 0 to 1.
            const int before = fresh.GetInt(c.boughtKey);
            buy->Buycoin(c.index);
            // Compared in both directions: the notice must show on a refusal and must stay hidden
            // when the purchase goes through.
            EXPECT_EQ(world.findByName("Canvas")->findChild("NotEnoughCoins")->activeSelf(), shortBy == 1) << "the refusal is told";
            if (shortBy) {
                EXPECT_EQ(fresh.GetInt("TotalCoins"), c.price - 1);
                EXPECT_EQ(fresh.GetInt(c.boughtKey), before);
            } else {
                EXPECT_EQ(fresh.GetInt("TotalCoins"), 0);
                EXPECT_GT(fresh.GetInt(c.boughtKey), before);
            }
            // The local store dies at the end of this round, so the world is pointed back at the
            // fixture's store before that.
            world.setStore(&store);
        }
}

TEST_F(ShopTest, ShotgunUpgradesToItsLimitThenShowsMax) {
    store.SetInt("TotalCoins", 100000);
    // Two steps below the limit of 10, so the first purchase is an ordinary one and the second
    // reaches the limit.
    store.SetInt("shotGunClip", 8);
    open();
    buy->Buycoin(1);
    EXPECT_EQ(store.GetInt("shotGunClip"), 9);
    EXPECT_EQ(label("WeaponsPanel/Rows/Weapon1"), "UPGRADE") << "the label stays as it was";
    buy->Buycoin(1);
    EXPECT_EQ(store.GetInt("shotGunClip"), 10);
    EXPECT_EQ(label("WeaponsPanel/Rows/Weapon1"), "MAX");
    // Taken after the limit is reached. The third press must neither raise the clip nor charge for
    // it, although plenty of coins remain.
    int coins = store.GetInt("TotalCoins");
    buy->Buycoin(1);
    EXPECT_EQ(store.GetInt("shotGunClip"), 10);
    EXPECT_EQ(store.GetInt("TotalCoins"), coins);
}

// Each equipWeapons key holds the index of the weapon in that slot. Buying 2 fills slot 2 and
// buying 3 fills slot 3. Buying 4 then finds no free slot and takes over slot 3.
TEST_F(ShopTest, ThirdWeaponReplacesSlotThreeAndEmptiedSlotTwoTakesTheNext) {
    store.SetInt("TotalCoins", 1000000);
    open();
    buy->Buycoin(2);
    buy->Buycoin(3);
    buy->Buycoin(4);
    EXPECT_EQ(store.GetInt("equipWeapons2"), 2);
    EXPECT_EQ(store.GetInt("equipWeapons3"), 4);  // the crossbow replaced the flame thrower in slot 3
    // Weapon 3 is owned but no longer in a slot, so its row offers the equip button again.
    EXPECT_TRUE(row("WeaponsPanel/Rows/Weapon3")->equipGO->activeSelf());
    EXPECT_EQ(store.GetInt("FirstFour"), 1);
    buy->imagenullW(2);
    // An emptied slot is stored as 100, not as 0 or a missing key. Equipping weapon 3 afterwards
    // has to recognise that value and use slot 2.
    EXPECT_EQ(store.GetInt("equipWeapons2"), 100);
    buy->EuipButtonsList(3);
    EXPECT_EQ(store.GetInt("equipWeapons2"), 3);
}

// Index 2 exists in all three catalogues, so buying it on one tab after another shows whether a
// purchase lands in the right one.
TEST_F(ShopTest, PurchasesFollowTheShowingTabOnly) {
    store.SetInt("TotalCoins", 100000);
    open();
    world.find<Shop>()->ExplosivesM();
    EXPECT_EQ(Shop::ex, 2);
    world.step();
    buy->Buycoin(2);
    EXPECT_EQ(store.GetInt("OpenImageExplosives2"), 1);
    EXPECT_EQ(store.GetInt("OpenImageWeapons2"), 0);
    // Explosives fill their slots from 1, so item 2 goes into slot 1. Weapon 2 goes into slot 2,
    // because the shotgun already holds the first.
    EXPECT_EQ(store.GetInt("equipExplosives1"), 2);
    world.find<Shop>()->DefenseM();
    world.step();
    buy->Buycoin(2);
    EXPECT_EQ(store.GetInt("OpenImageDefense2"), 1);
    EXPECT_EQ(label("DefensesPanel/Rows/Defense2"), "Mounted");
    EXPECT_FALSE(row("DefensesPanel/Rows/Defense2")->BuyButtonCoinImage->enabled) << "no coin beside \"Mounted\"";
    // With no tab marked as showing, Buycoin must match no catalogue and take no coins.
    Shop::we = Shop::ex = Shop::df = 0;
    int coins = store.GetInt("TotalCoins");
    buy->Buycoin(3);
    EXPECT_EQ(store.GetInt("TotalCoins"), coins);
}

}  // namespace

namespace {

// Any level scene leads back to the level page and not into the level itself, while the menu and
// the level page return to themselves.
TEST_F(ShopTest, BackReturnsWhereThePlayerCameFrom) {
    struct Case {
        const char* from;
        const char* back;
    } cases[] = {{"Menu", "Menu"}, {"LevelPage", "LevelPage"}, {"Level3", "LevelPage"}, {"Level0", "LevelPage"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        engine::ContentLoader::instance().attach(world);
        ASSERT_TRUE(world.loadSceneNow(c.from));
        // The starting scene runs one frame before the shop opens over it, so the shop is entered
        // from a running scene.
        world.step();
        open();
        world.find<Shop>()->Back();
        // The scene change that Back() asks for is checked only after a frame has run.
        world.step();
        EXPECT_EQ(world.sceneName(), c.back);
    }
}

}  // namespace
