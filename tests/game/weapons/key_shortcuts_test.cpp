// Keys in a level: 1 to 4 choose the guns, 5 on arm the shown explosives for the next press.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/explosives/Freez.h"
#include "game/player/gunChoose.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace weapons_test {
namespace {

class KeyShortcutsTest : public WeaponsLevelTest {
protected:
    void key(int n) {
        world.input().push({engine::InputEvent::KeyPress, {}, engine::digitKey(n)});
        steps(1);
    }
    /// Press and release on the battlefield in one frame, as a quick click does.
    void tapField() {
        engine::Vec2 at = engine::Input::worldToScreen(kField);
        world.input().push({engine::InputEvent::Down, at});
        world.input().push({engine::InputEvent::Up, at});
        steps(1);
    }
};

TEST_F(KeyShortcutsTest, DigitKeysChooseTheShownGuns) {
    for (int n = 2; n <= 4; ++n) store.SetInt("NoOfWeapons" + std::to_string(n), 50);  // an empty gun is not chosen
    load();
    struct Step {
        int key, gun;
    } table[] = {{2, 1}, {4, 3}, {3, 2}, {1, 0}};
    for (const Step& s : table) {
        key(s.key);
        EXPECT_EQ(gunChoose::gunIndex, s.gun) << "key " << s.key;
    }
    byName("WeaponsCanvas/GunButton3")->SetActive(false);
    key(4);
    EXPECT_EQ(gunChoose::gunIndex, 0) << "a gun whose button is hidden is not owned";
}

TEST_F(KeyShortcutsTest, AnArmedExplosiveDropsAtTheNextPressWithoutAShot) {
    store.SetInt("OpenImageExplosives3", 1);
    store.SetInt("equipExplosives1", 3);
    store.SetInt("NoOfExplosives3", 2);
    load();
    ASSERT_TRUE(byName("ExplosivesCanvas/ExplosiveButton3")->activeInHierarchy());

    // The same key twice: armed, then cancelled like a drag let go over the row.
    key(5);
    EXPECT_TRUE(Freez::isFreezPanel);
    EXPECT_EQ(Freez::kind, 2);
    key(5);
    tapField();
    EXPECT_EQ(store.GetInt("NoOfExplosives3"), 2);
    EXPECT_FALSE(Freez::isOnlyFreeze);
    int shots = shotsInFlight();
    EXPECT_EQ(shots, 1) << "with nothing armed a tap fires";

    key(5);
    tapField();
    EXPECT_EQ(store.GetInt("NoOfExplosives3"), 1) << "the armed freeze dropped where the press was";
    EXPECT_TRUE(Freez::isOnlyFreeze);
    EXPECT_EQ(shotsInFlight(), shots) << "the press that drops it fires nothing";
    key(7);
    EXPECT_FALSE(Freez::isFreezPanel) << "a key with no explosive shown there arms nothing";
}

}  // namespace
}  // namespace weapons_test
