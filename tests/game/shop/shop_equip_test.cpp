// Equip buttons and slots over the real shop scene: purchases in every order, pressing equip
// buttons and emptying slots, each checked in the shop and again after the shop is reopened.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/shop/createShopExplosives.h"
#include "game/shop/createShopWeapons.h"
#include "tests/game/shop/ShopFixture.h"

using namespace engine;

namespace {

/// One catalogue with equip slots, as the store and the scene name it.
struct Catalogue {
    const char* what;
    int tab;                 // 1 weapons, 2 explosives
    int items;               // item indices 1..items
    int slots;               // slot numbers 1..slots
    const char* rowPath;     // + index: the item's row
    const char* slotObject;  // + slot: the slot's picture object
    const char* opened;      // + index
    const char* slotKey;     // + slot
};
const Catalogue kWeapons{"weapons", 1, 4, 3, "WeaponsPanel/Rows/Weapon", "WeaponSlot", "OpenImageWeapons", "equipWeapons"};
const Catalogue kExplosives{"explosives", 2, 7, 4, "ExplosivesPanel/Rows/Explosive", "ExplosiveSlot", "OpenImageExplosives",
                            "equipExplosives"};

std::string n(int i) { return std::to_string(i); }

class ShopEquip : public ShopFixture {
protected:
    /// The store the shop runs on (each case starts its own).
    ProgressStore& st() { return world.store(); }
    void showTab(const Catalogue& c) {
        Shop& tabs = *world.find<Shop>();
        if (c.tab == 1) tabs.WeaponsM();
        else tabs.ExplosivesM();
        world.step();
    }
    /// Presses a button as a player does: down and up over its centre.
    void press(Button* b) {
        ASSERT_NE(b, nullptr);
        Vec2 at = b->object().get<UIRect>()->screenRect().center();
        world.input().push({InputEvent::Down, at});
        world.step();
        world.input().push({InputEvent::Up, at});
        world.step();
    }
    int slotOf(const Catalogue& c, int item) {
        for (int s = 1; s <= c.slots; ++s)
            if (st().GetInt(c.slotKey + n(s)) == item) return s;
        return 0;
    }
    bool isItem(const Catalogue& c, int v) { return v >= 1 && v <= c.items; }
    bool equipShown(const Catalogue& c, int item) {
        SampleButtonScript* r = row(c.rowPath + n(item));
        return r->equipGO->activeInHierarchy();
    }
    std::string slotPicture(const Catalogue& c, int s) {
        return world.findByName(c.slotObject + n(s))->get<Image>()->sprite.name;
    }
    std::string openPicture(const Catalogue& c, int item) {
        if (c.tab == 1) return world.find<createShopWeapons>()->list[static_cast<std::size_t>(item - 1)].open.name;
        return world.find<createShopExplosives>()->list[static_cast<std::size_t>(item - 1)].open.name;
    }
    /// What a player must see: every opened item outside the slots has its equip button, an item
    /// in a slot has none, no item fills two slots, each slot shows its item, and the shotgun
    /// stays in weapon slot 1.
    void expectConsistent(const Catalogue& c, const std::string& when) {
        SCOPED_TRACE(std::string(c.what) + ", " + when);
        showTab(c);
        if (c.tab == 1) {
            EXPECT_EQ(st().GetInt("equipWeapons1"), 1);
        }
        for (int i = 1; i <= c.items; ++i) {
            const bool opened = st().GetInt(c.opened + n(i)) == 1;
            int holders = 0;
            for (int s = 1; s <= c.slots; ++s) holders += st().GetInt(c.slotKey + n(s)) == i;
            EXPECT_LE(holders, 1) << "item " << i << " fills " << holders << " slots";
            const bool wantButton = opened && holders == 0 && !(c.tab == 1 && i == 1);
            EXPECT_EQ(equipShown(c, i), wantButton) << "equip button of item " << i;
        }
        for (int s = 1; s <= c.slots; ++s) {
            int v = st().GetInt(c.slotKey + n(s));
            EXPECT_EQ(slotPicture(c, s), isItem(c, v) ? openPicture(c, v) : "") << "slot " << s;
        }
    }
    /// Presses item i's equip button and checks where it went: weapons fill an empty slot 2, else
    /// replace slot 3; explosives fill the first empty of slots 1 to 3, else replace slot 4. The
    /// replaced item gets its equip button back.
    void equip(const Catalogue& c, int item) {
        SCOPED_TRACE(std::string("equip ") + c.what + " " + n(item));
        int want = c.tab == 1 ? (isItem(c, st().GetInt("equipWeapons2")) ? 3 : 2) : c.slots;
        if (c.tab == 2)
            for (int s = 1; s <= 3; ++s)
                if (!isItem(c, st().GetInt(c.slotKey + n(s)))) {
                    want = s;
                    break;
                }
        const int replaced = st().GetInt(c.slotKey + n(want));
        press(row(c.rowPath + n(item))->Equiped);
        EXPECT_EQ(slotOf(c, item), want);
        if (isItem(c, replaced) && replaced != item) {
            EXPECT_TRUE(equipShown(c, replaced));
        }
    }
    void buyItem(const Catalogue& c, int item) {
        showTab(c);
        press(row(c.rowPath + n(item))->BuyButton);
        ASSERT_EQ(st().GetInt(c.opened + n(item)), 1) << c.what << " " << item << " was not bought";
    }
};

// Every order of opening the three weapons, and orders of the seven explosives (each start and
// both directions): after the shop is reopened, every opened item out of the slots can be
// equipped, and pressing each of those buttons in turn follows the slot rules.
TEST_F(ShopEquip, AfterPurchasesInAnyOrderEveryOpenedItemCanBeEquippedAgain) {
    std::vector<std::pair<const Catalogue*, std::vector<int>>> orders;
    std::vector<int> w{2, 3, 4};
    do orders.push_back({&kWeapons, w});
    while (std::next_permutation(w.begin(), w.end()));
    for (int start = 0; start < 7; ++start)
        for (int dir : {1, -1}) {
            std::vector<int> e;
            for (int k = 0; k < 7; ++k) e.push_back((start + dir * k + 7) % 7 + 1);
            orders.push_back({&kExplosives, e});
        }
    for (const auto& [cat, order] : orders) {
        std::string name;
        for (int i : order) name += n(i) + " ";
        SCOPED_TRACE(std::string(cat->what) + " bought in the order " + name);
        MemoryStore fresh;
        firstRun(fresh);
        fresh.SetInt("TotalCoins", 1000000);
        world.setStore(&fresh);
        open();
        for (int i : order) buyItem(*cat, i);
        expectConsistent(*cat, "after buying");
        open();
        expectConsistent(*cat, "reopened");
        for (int i : order)
            if (equipShown(*cat, i)) {
                equip(*cat, i);
                expectConsistent(*cat, "after equipping " + n(i));
            }
        open();
        expectConsistent(*cat, "reopened after equipping");
        world.setStore(&store);
    }
}

// A long seeded walk of what a player does in the shop: buy, equip, empty a slot (slot 1 of the
// weapons too, which stays), leave and come back. After every step the shop shows what the store
// holds.
TEST_F(ShopEquip, ARandomWalkOfPurchasesEquipsEmptiedSlotsAndVisitsStaysConsistent) {
    store.SetInt("TotalCoins", 10000000);
    open();
    std::mt19937 rng(16);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int equipped = 0, emptied = 0, reopened = 0;
    for (int step = 0; step < 300; ++step) {
        const Catalogue& c = pick(2) ? kWeapons : kExplosives;
        const int what = pick(10);
        std::string did;
        if (what < 3) {
            int i = 1 + pick(c.items);
            did = "buy " + n(i);
            showTab(c);
            press(row(c.rowPath + n(i))->BuyButton);
        } else if (what < 6) {
            int i = 1 + pick(c.items);
            did = "equip " + n(i);
            showTab(c);
            if (equipShown(c, i)) {
                equip(c, i);
                ++equipped;
            }
        } else if (what < 9) {
            int s = 1 + pick(c.slots);
            did = "empty slot " + n(s);
            showTab(c);
            emptied += isItem(c, st().GetInt(c.slotKey + n(s))) && !(c.tab == 1 && s == 1);
            if (Button* b = world.findByName(c.slotObject + n(s))->get<Button>()) press(b);
            else buy->imagenullW(s);  // the shotgun's slot has no button; the call refuses too
        } else {
            did = "reopen";
            open();
            ++reopened;
        }
        expectConsistent(kWeapons, "step " + n(step) + ": " + c.what + " " + did);
        expectConsistent(kExplosives, "step " + n(step) + ": " + c.what + " " + did);
        if (HasFailure()) break;
    }
    // The walk did what it is for.
    for (int i = 2; i <= kWeapons.items; ++i) EXPECT_EQ(st().GetInt(kWeapons.opened + n(i)), 1);
    for (int i = 1; i <= kExplosives.items; ++i) EXPECT_EQ(st().GetInt(kExplosives.opened + n(i)), 1);
    EXPECT_GT(equipped, 20);
    EXPECT_GT(emptied, 20);
    EXPECT_GT(reopened, 10);
}

}  // namespace
