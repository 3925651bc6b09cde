// The shop's layout over the real scene's rectangles: in every tab, no two pressable elements
// overlap, and a press anywhere on one reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"
#include "tests/game/shop/ShopFixture.h"

using namespace engine;

namespace {

// Gathers the buttons that can take a press in each shop tab and compares their visible rectangles
// with each other and with the screen. The tree is collected into a node list, filtered down to
// live buttons, and the same list then answers which button a given point hits. This runs once on
// a fresh store and once with everything opened, since equip buttons add more targets. The last
// test covers the weapon slots, where the first one cannot be emptied.
struct Pressable {
    std::string name;
    Button* button;
    UIRect::Rect rect;  // the visible part
};

std::string pathOf(const Object* o) {
    std::string p = o->name;
    // Walks up through the parents and puts each name in front, so a failure message shows the
    // full path from the root.
    for (const Object* a = o->parent(); a; a = a->parent()) p = a->name + "/" + p;
    return p;
}

std::vector<Pressable> pressables(const World& world, std::vector<UiNode>& nodes) {
    nodes.clear();
    UiTree::collect(world, nodes);
    std::vector<Pressable> out;
    for (const UiNode& n : nodes) {
        auto* b = n.object->get<Button>();
        // The button must be on itself, and its node must be interactable too.
        if (!b || !b->enabled || !b->interactable || !n.interactable) continue;
        // A clipped element counts only where it can be seen; one scrolled wholly out of view has
        // no area left and is dropped by the next check.
        UIRect::Rect r = n.clipped ? intersect(n.screen, n.clip) : n.screen;
        if (r.w <= 0 || r.h <= 0) continue;
        out.push_back({pathOf(n.object), b, r});
    }
    return out;
}

class ShopLayout : public ShopFixture {
protected:
    /// Every item opened and none equipped but the shotgun: every equip button shows.
    void openEverything() {
        // Starts at 2 because the first-run store already has weapon 1 opened.
        for (int i = 2; i <= 4; ++i) store.SetInt("OpenImageWeapons" + std::to_string(i), 1);
        for (int i = 1; i <= 7; ++i) store.SetInt("OpenImageExplosives" + std::to_string(i), 1);
        for (int i = 1; i <= 4; ++i) store.SetInt("OpenImageDefense" + std::to_string(i), 1);
        store.SetInt("FirstFour", 1);
        store.SetInt("FirstFourExplosives", 1);
    }
};

TEST_F(ShopLayout, NoTwoPressableElementsOverlapInAnyTabAndEachTakesItsOwnPresses) {
    for (bool everything : {false, true}) {
        SCOPED_TRACE(everything ? "every item opened, none equipped" : "fresh store");
        if (everything) openEverything();
        open();
        Shop& tabs = *world.find<Shop>();
        struct Tab {
            // Weapons expect 10 on a fresh store and 13 with everything opened, explosives 15 and
            // 22, defenses 8 both times. Weapons count two slots because the shotgun's has no
            // button.
            const char* name;
            void (Shop::*show)();
            std::size_t pressables, equipButtons;  // back and three tabs, buy buttons and slots; equip buttons
        } tabList[] = {{"weapons", &Shop::WeaponsM, 4 + 4 + 2, 3}, {"explosives", &Shop::ExplosivesM, 4 + 7 + 4, 7},
                       {"defenses", &Shop::DefenseM, 4 + 4, 0}};
        for (const Tab& t : tabList) {
            SCOPED_TRACE(t.name);
            (tabs.*t.show)();
            world.step();
            std::vector<UiNode> nodes;
            std::vector<Pressable> ps = pressables(world, nodes);
            EXPECT_EQ(ps.size(), t.pressables + (everything ? t.equipButtons : 0));
            for (std::size_t i = 0; i < ps.size(); ++i) {
                const UIRect::Rect& r = ps[i].rect;
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= kDesignWidth && r.y + r.h <= kDesignHeight)
                    << ps[i].name << " leaves the screen";
                for (std::size_t j = i + 1; j < ps.size(); ++j) {
                    UIRect::Rect both = intersect(r, ps[j].rect);
                    // An overlap needs both width and height, so neighbours that merely share an
                    // edge pass.
                    EXPECT_FALSE(both.w > 0 && both.h > 0) << ps[i].name << " overlaps " << ps[j].name;
                }
                // The centre and points just inside each corner reach this button and no other.
                const float in = 1;
                for (Vec2 p : {r.center(), Vec2{r.x + in, r.y + in}, Vec2{r.x + r.w - in, r.y + in},
                               Vec2{r.x + in, r.y + r.h - in}, Vec2{r.x + r.w - in, r.y + r.h - in}})
                    EXPECT_EQ(UiTree::buttonAt(nodes, p), ps[i].button)
                        << "a press at (" << p.x << ", " << p.y << ") misses " << ps[i].name;
            }
        }
    }
}

TEST_F(ShopLayout, TheShotgunSlotCannotBeEmptied) {
    store.SetInt("TotalCoins", 100000);
    open();
    Object* slot1 = world.findByName("WeaponSlot1");
    ASSERT_NE(slot1, nullptr);
    EXPECT_EQ(slot1->get<Button>(), nullptr) << "the shotgun's slot is not pressable";
    // There is no button to press, so the call is made directly to show that it refuses as well.
    buy->imagenullW(1);
    EXPECT_EQ(store.GetInt("equipWeapons1"), 1);
    EXPECT_EQ(slot1->get<Image>()->sprite.name, "ui_icon_gun0");
    // The other weapon slots still empty when pressed.
    buy->Buycoin(2);
    ASSERT_EQ(store.GetInt("equipWeapons2"), 2);
    buy->imagenullW(2);
    // An emptied slot holds 100, which matches no weapon number, so a check for 0 would miss it.
    EXPECT_EQ(store.GetInt("equipWeapons2"), 100);
}

}  // namespace
