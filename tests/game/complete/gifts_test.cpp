// Level gifts and random gifts on real level scenes, the equipped buttons, and the gift objects.
#include <gtest/gtest.h>

#include <set>

#include "CompleteFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/explosives/Freez.h"
#include "game/shop/Gift.h"
#include "game/shop/OpenMove.h"
#include "game/shop/ShowOpenExplosives.h"
#include "game/shop/openGifts.h"

using completetest::LevelRun;

namespace {

// Runs the level gift, the random gift and the equipped buttons against loaded level scenes or
// hand-made objects, and checks the results through the store, the log and what the scene shows.
// The store is the shared state: a test fills the slot and stock keys, opens a gift, then reads
// the same keys back and compares the buttons with them. Slots are filled before the gift opens,
// because their contents decide where the item goes. Timed behaviour is checked by counting frames
// at 60 to the second, a little before and a little after the expected moment.
const std::string kMessage = "PanelsCanvas/GiftMessage";


// Writes values to the keys prefix1, prefix2 and so on. A negative value leaves its key unwritten
// but still uses up a slot number, so {1, -1, 4} sets slots 1 and 3 and leaves slot 2 never set.
void setSlots(engine::MemoryStore& store, const std::string& prefix, std::initializer_list<int> values) {
    int slot = 1;
    for (int v : values) {
        if (v >= 0) store.SetInt(prefix + std::to_string(slot), v);
        ++slot;
    }
}

/// Opens the gift of `level` on the real scene, as the spawner does at its first completion.
void openGift(LevelRun& r, int level) {
    // A failed assertion returns from this helper only, so the calling test still runs its own
    // expectations.
    ASSERT_TRUE(r.load("Level" + std::to_string(level)));
    auto* gift = r.world.find<Gift>();
    ASSERT_NE(gift, nullptr);
    gift->openGiftMethod({0, 0});
}

TEST(LevelGift, TheFirstGiftOfAFreshGameTeachesDragAndDropWithTheFirstExplosive) {
    LevelRun r;
    openGift(r, 1);
    EXPECT_TRUE(r.log.contains("Dynamite Open"));
    EXPECT_EQ(r.textOf(kMessage), "Drag and Drop \n onto Enemy");
    EXPECT_TRUE(r.shown("GiftHand"));
    EXPECT_TRUE(r.shown("GiftEnemy"));
    EXPECT_EQ(r.store.GetInt("OpenImageExplosives1"), 1);
    EXPECT_EQ(r.store.GetInt("equipExplosives1"), 1);
    // The stock key was never written and reads as 0, so the gift of 2 gives exactly 2.
    EXPECT_EQ(r.store.GetInt("NoOfExplosives1"), 2);
    // The level's buttons follow at once: the dynamite button shows with its new count.
    EXPECT_TRUE(r.shown("ExplosivesCanvas/ExplosiveButton1"));
    EXPECT_EQ(r.textOf("ExplosivesCanvas/ExplosiveButton1/Count"), "2");
    EXPECT_FALSE(r.shown("ExplosivesCanvas/ExplosiveButton2"));
}

TEST(LevelGift, LaterGiftsCongratulateWithTheItemsName) {
    struct Case {
        int level;
        const char* text;
    } cases[] = {{7, "Congratulations!!! \nMolotov is opened"}, {4, "Congratulations!!! \nM16 Rifle is opened"},
                 {28, "Congratulations!!! \nThe Frog is opened"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelRun r;
        // With the first explosive already open, the drag-and-drop hint stays away and the
        // congratulation appears instead.
        r.store.SetInt("OpenImageExplosives1", 1);
        openGift(r, c.level);
        EXPECT_EQ(r.textOf(kMessage), c.text);
        EXPECT_FALSE(r.shown("GiftHand"));
        EXPECT_FALSE(r.shown("GiftEnemy"));
    }
    // The hint belongs to the first explosive, not to the gift: a weapon gift shows it too.
    LevelRun r;
    openGift(r, 4);
    EXPECT_EQ(r.textOf(kMessage), "Drag and Drop \n onto Enemy");
}

// The weapon is equipped only if neither slot 2 nor slot 3 holds it yet. Slot 2 is used just when
// its key is unset; otherwise slot 3 is overwritten, whatever it held. With slots 3 and 4 before,
// weapon 2 replaces the 4 and the result is 3 and 2.
TEST(LevelGift, AWeaponGoesToSlotTwoWhenNeverSetElseToSlotThree) {
    struct Case {
        const char* what;
        int slot2, slot3;
        int wantSlot2, wantSlot3;
    } cases[] = {{"slot 2 never set", -1, 4, 2, 4},
                 {"slot 2 holds a weapon", 3, 4, 3, 2},
                 {"slot 2 emptied in the shop", 100, 0, 100, 2},
                 {"already in slot 2: stays there alone", 2, 4, 2, 4},
                 {"already in slot 3: stays there alone", 3, 2, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRun r;
        // Slot 1 is filled in each case and must still hold 1 afterwards, since a gift weapon goes
        // to slot 2 or 3.
        setSlots(r.store, "equipWeapons", {1, c.slot2, c.slot3});
        r.store.SetInt("NoOfWeapons2", 9);
        openGift(r, 4);  // M16, weapon 2
        EXPECT_EQ(r.store.GetInt("OpenImageWeapons2"), 1);
        EXPECT_EQ(r.store.GetInt("equipWeapons1"), 1);
        EXPECT_EQ(r.store.GetInt("equipWeapons2"), c.wantSlot2);
        EXPECT_EQ(r.store.GetInt("equipWeapons3"), c.wantSlot3);
        EXPECT_EQ(r.store.GetInt("NoOfWeapons2"), 11) << "the gift adds 2 to what the player had";
    }
}

// A slot holding 100 counts as taken, while a stored 0 is treated like a slot never set. So {1,
// 100, 0, unset} passes over slots 1 and 2 and puts explosive 3 into slot 3. Slot 4 is the
// fallback and loses what it held, unless the explosive is already equipped somewhere.
TEST(LevelGift, AnExplosiveGoesToTheFirstNeverSetSlotOfOneToThreeElseToFour) {
    struct Case {
        const char* what;
        int before[4];
        int want[4];
    } cases[] = {{"all free", {-1, -1, -1, -1}, {3, 0, 0, 0}},
                 {"slot 1 taken", {1, -1, -1, -1}, {1, 3, 0, 0}},
                 {"an emptied slot counts as taken", {1, 100, 0, -1}, {1, 100, 3, 0}},
                 {"one to three taken", {1, 2, 100, -1}, {1, 2, 100, 3}},
                 {"slot 4 is replaced", {1, 2, 4, 5}, {1, 2, 4, 3}},
                 {"already equipped: stays where it is", {1, 3, 0, 5}, {1, 3, 0, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRun r;
        setSlots(r.store, "equipExplosives", {c.before[0], c.before[1], c.before[2], c.before[3]});
        r.store.SetInt("NoOfExplosives3", 7);
        openGift(r, 11);  // freeze, explosive 3
        // A slot that was never written reads as 0, which is why the expected rows hold 0 where
        // the starting rows hold -1.
        for (int s = 0; s < 4; ++s) EXPECT_EQ(r.store.GetInt("equipExplosives" + std::to_string(s + 1)), c.want[s]) << "slot " << s + 1;
        EXPECT_EQ(r.store.GetInt("OpenImageExplosives3"), 1);
        EXPECT_EQ(r.store.GetInt("NoOfExplosives3"), 9) << "the gift adds 2 to the stock";
        EXPECT_EQ(r.textOf("ExplosivesCanvas/ExplosiveButton3/Count"), "9");
        EXPECT_TRUE(r.shown("ExplosivesCanvas/ExplosiveButton3"));
    }
}

TEST(LevelGift, ADefenseGiftOnlyOpensTheDefense) {
    LevelRun r;
    r.store.SetInt("OpenImageExplosives1", 1);
    ASSERT_TRUE(r.load("Level9"));
    // The snapshot is taken after the scene has loaded, so keys written during loading are not
    // counted as the gift's work.
    auto before = r.store.entries();
    r.world.find<Gift>()->openGiftMethod({0, 0});  // sandbags, defense 1
    auto after = r.store.entries();
    std::set<std::string> changed;
    // Collects each key that is new or has another value than before. A stock or slot key written
    // by the gift would turn up here beside the open flag.
    for (const auto& kv : after) {
        bool same = false;
        for (const auto& old : before) same = same || old == kv;
        if (!same) changed.insert(kv.first);
    }
    EXPECT_EQ(changed, (std::set<std::string>{"OpenImageDefense1"}));
    EXPECT_EQ(r.store.GetInt("OpenImageDefense1"), 1);
}

TEST(LevelGift, ABadGiftRecordIsReportedAndOpensNothing) {
    LevelRun r;
    ASSERT_TRUE(r.load("Level7"));
    auto* og = r.world.find<openGifts>();
    // The record is spoiled in memory after loading and before opening. Only the entry for level 7
    // is changed, as that is the one this level's gift reads.
    for (openGifts::AllGifts& g : og->allGifts)
        if (g.index == 7) g.shopIndex = 4;
    auto before = r.store.entries();
    r.world.find<Gift>()->openGiftMethod({0, 0});
    EXPECT_TRUE(r.log.contains("Level gift of Level7 names item 2 of shop catalogue 4; expected catalogue 1, 2 or 3 and an item from 1: nothing is opened."));
    EXPECT_EQ(r.store.entries(), before);
}

TEST(LevelGift, TheGiftBoxComesAfterHalfASecondAnswersATouchAndGoesWhenTheGiftOpens) {
    LevelRun r;
    ASSERT_TRUE(r.load("Level1"));  // a gift level: the scene starts the box
    auto* gift = r.world.find<Gift>();
    // Half a second is 30 frames: after 29 the box must be missing, after 31 it must exist. The
    // two-frame step leaves room for rounding in the summed frame times.
    r.steps(29);
    EXPECT_EQ(gift->gift, nullptr);
    r.steps(2);
    ASSERT_NE(gift->gift, nullptr);
    EXPECT_TRUE(r.log.contains("Gift Method"));
    engine::Object* box = gift->gift;
    engine::Vec2 p = box->transform.position();
    EXPECT_GE(p.x, 1.07f);
    EXPECT_LE(p.x, 11.f);
    EXPECT_EQ(p.y, -5.f);
    // This point lies left of the range checked above for the box, so the tap must miss it.
    r.tapWorld({-5, 5});
    // The count matches whole log lines: the "Gift Method" line logged earlier does not add to it.
    EXPECT_EQ(r.log.count("Gift"), 0);
    r.tapWorld(p);
    EXPECT_EQ(r.log.count("Gift"), 1);
    gift->openGiftMethod({0, 0});
    r.step();
    EXPECT_EQ(r.world.findByName("GiftBox(Clone)"), nullptr);
}

TEST(LevelGift, GiftLevelsShowTheirClosedBoxOnTheirOwnAndOtherLevelsDoNot) {
    struct Case {
        int level;
        bool box;
    } cases[] = {{1, true}, {18, true}, {55, true}, {0, false}, {2, false}, {60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelRun r;
        ASSERT_TRUE(r.load("Level" + std::to_string(c.level)));
        // Forty frames are well past the half second after which a box appears, so a missing box
        // means that the level has none.
        r.steps(40);
        EXPECT_EQ(r.world.findByName("GiftBox(Clone)") != nullptr, c.box);
        EXPECT_EQ(r.log.contains("Gift Method"), c.box);
    }
}

TEST(OpenedGift, MarksThreeSecondsAndIsRemovedThreeAndAHalfSecondsAfterItsFirstFrame) {
    LevelRun r;
    ASSERT_TRUE(r.load("Level1"));
    engine::Object* o = engine::Instantiate(engine::loadTemplate("prefab/gifts/OpenGift"));
    // The object is followed by reference because it is removed during the test; resolving the
    // reference then gives null, where the plain pointer would dangle.
    engine::ObjRef ref = o->ref();
    auto* move = o->get<OpenMove>();
    // The mark at 3 s is frame 180, bracketed by 179 and 181. Removal at 3.5 s is frame 210,
    // bracketed by 208 and 211.
    r.steps(179);
    EXPECT_FALSE(move->isDest);
    r.steps(2);
    EXPECT_TRUE(move->isDest);
    EXPECT_LT(move->myTimer, 0.05f) << "the timer starts again at the mark";
    r.steps(27);
    EXPECT_NE(r.world.resolve(ref), nullptr);
    r.steps(3);
    EXPECT_EQ(r.world.resolve(ref), nullptr);
}

class RandomGiftTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(r.load("Level5"));
        gift = RandomGift::Instance;
        ASSERT_NE(gift, nullptr);
        // Loading writes log lines of its own; clearing them lets the tests count only what the
        // gift calls log.
        r.log.lines.clear();
    }
    int opened() const {
        int n = 0;
        // Objects already marked for removal can still be in the world's list, so they are left
        // out.
        for (engine::Object* o : r.world.objects()) n += o->name == "OpenGift(Clone)" && !o->removing();
        return n;
    }
    LevelRun r;
    RandomGift* gift = nullptr;
};

TEST_F(RandomGiftTest, ALevelThatDrewZeroOnlyLogsTheRequest) {
    gift->randomNumber = 0;
    // All four slots are filled, so an empty slot cannot be the reason that nothing is granted.
    setSlots(r.store, "equipExplosives", {1, 2, 3, 4});
    auto before = r.store.entries();
    gift->randomGiftGenenrate();
    ASSERT_EQ(r.log.lines.size(), 1u);
    EXPECT_EQ(r.log.lines[0].text, "method Call");
    EXPECT_EQ(r.store.entries(), before);
    EXPECT_EQ(opened(), 0);
}

TEST_F(RandomGiftTest, AnEmptyOrEmptiedSlotGrantsNothing) {
    gift->randomNumber = 1;
    for (int emptyValue : {0, 100}) {
        setSlots(r.store, "equipExplosives", {emptyValue, emptyValue, emptyValue, emptyValue});
        auto before = r.store.entries();
        gift->randomGiftGenenrate();
        EXPECT_EQ(r.store.entries(), before) << emptyValue;
        EXPECT_EQ(opened(), 0) << emptyValue;
    }
    // Only the pass with 0 adds to this count, one line for each of the four slots. The pass with
    // 100 logs other text, which does not match as a whole line.
    EXPECT_EQ(r.log.count(std::to_string(0)), 4) << "the four slots are logged";
}

TEST_F(RandomGiftTest, AGrantAddsOneOfTheDrawnSlotsExplosiveAndShowsIt) {
    gift->randomNumber = 1;
    // The same explosive in each slot makes the result independent of the drawn slot: the stock
    // goes from 3 to 4 whichever one comes up.
    setSlots(r.store, "equipExplosives", {2, 2, 2, 2});
    r.store.SetInt("NoOfExplosives2", 3);
    gift->randomGiftGenenrate();
    EXPECT_EQ(r.store.GetInt("NoOfExplosives2"), 4);
    EXPECT_EQ(r.textOf("ExplosivesCanvas/ExplosiveButton2/Count"), "4");
    ASSERT_EQ(opened(), 1);
    engine::Object* o = r.world.findByName("OpenGift(Clone)");
    EXPECT_EQ(o->children().front()->get<engine::SpriteRenderer>()->sprite.name, "ui_icon_explosive2");
    EXPECT_EQ(o->transform.position().y, 2.f) << "at the template's own place";
    EXPECT_TRUE(r.log.contains("2"));
}

TEST_F(RandomGiftTest, TheSlotIsDrawnFromOneToFour) {
    gift->randomNumber = 1;
    setSlots(r.store, "equipExplosives", {1, 3, 5, 7});
    std::set<std::string> slots;
    // Sixty draws make it very unlikely that one of four evenly drawn slots never appears. The
    // drawn chance stays 1 between calls, so each call grants one item and the four stocks must
    // add up to 60.
    for (int i = 0; i < 60; ++i) gift->randomGiftGenenrate();
    for (const auto& line : r.log.lines)
        if (line.text.rfind("gift :", 0) == 0) slots.insert(line.text);
    EXPECT_EQ(slots, (std::set<std::string>{"gift :1", "gift :2", "gift :3", "gift :4"}));
    EXPECT_EQ(r.store.GetInt("NoOfExplosives1") + r.store.GetInt("NoOfExplosives3") + r.store.GetInt("NoOfExplosives5") +
                  r.store.GetInt("NoOfExplosives7"),
              60);
}

TEST(RandomGiftChance, IsDrawnOncePerLevelAsZeroOrOne) {
    std::set<int> seen;
    // Each seed gets a fresh run and one draw; across the twelve seeds both outcomes have to
    // occur.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        LevelRun r(seed);
        ASSERT_TRUE(r.load("Level5"));
        ASSERT_NE(RandomGift::Instance, nullptr);
        int n = RandomGift::Instance->randomNumber;
        seen.insert(n);
        EXPECT_TRUE(r.log.contains("Gift open Possibility : " + std::to_string(n)));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

/// ShowOpenExplosives on hand-made buttons, to show how the list length sets the slots looked at.
class EquippedButtons : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::reset();
        world.setStore(&store);
    }
    ShowOpenExplosives* make(int weapons, int explosives) {
        engine::Object* o = world.createObject("Show");
        auto* soe = o->add<ShowOpenExplosives>();
        // Items are numbered from 1 but stored from 0, so weapons[2] is the button of weapon 3.
        for (int i = 1; i <= weapons; ++i) soe->weapons.push_back({world.createObject("W" + std::to_string(i)), i});
        for (int i = 1; i <= explosives; ++i) soe->explosives.push_back({world.createObject("E" + std::to_string(i)), i, {}});
        return soe;
    }
    bool active(const ShowOpenExplosives::weaponsShow& w) const { return w.weapons->activeSelf(); }
    // Declared before the world, which keeps a pointer to it: members are destroyed in reverse
    // order, so the store outlives the world.
    engine::MemoryStore store;
    engine::World world;
};

// The number of slots read is one less than the number of entries. Three entries read slots 1 and
// 2, and weapon 3 in slot 3 stays hidden.
TEST_F(EquippedButtons, ThreeWeaponEntriesLookOnlyAtSlotsOneAndTwo) {
    setSlots(store, "equipWeapons", {1, 2, 3});
    ShowOpenExplosives* soe = make(3, 0);
    soe->openItems();
    EXPECT_TRUE(active(soe->weapons[0]));
    EXPECT_TRUE(active(soe->weapons[1]));
    EXPECT_FALSE(active(soe->weapons[2])) << "slot 3 is not examined with three entries";
}

TEST_F(EquippedButtons, FourWeaponEntriesCoverTheThreeSlotsAndFiveExplosiveEntriesTheFour) {
    // Four entries read three slots and five read four. The values 0 and 100 match no button, so
    // only weapons 1 and 4 and explosives 2 and 5 show.
    setSlots(store, "equipWeapons", {1, 100, 4});
    setSlots(store, "equipExplosives", {2, 0, 100, 5});
    ShowOpenExplosives* soe = make(4, 5);
    soe->openItems();
    std::vector<bool> weapons, explosives;
    for (const auto& w : soe->weapons) weapons.push_back(w.weapons->activeSelf());
    for (const auto& e : soe->explosives) explosives.push_back(e.Explosives->activeSelf());
    EXPECT_EQ(weapons, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(explosives, (std::vector<bool>{false, true, false, false, true}));
    // A slot that changes shows its button again on the next refresh.
    store.SetInt("equipWeapons2", 3);
    soe->openItems();
    EXPECT_TRUE(soe->weapons[2].weapons->activeSelf());
}

TEST_F(EquippedButtons, ASingleEntryKeepsItsSceneState) {
    store.SetInt("equipExplosives1", 1);
    ShowOpenExplosives* soe = make(0, 1);
    // One entry means no slots are read and the button is not touched. It starts hidden and stays
    // so, although slot 1 holds its item.
    soe->explosives[0].Explosives->SetActive(false);
    soe->openItems();
    EXPECT_FALSE(soe->explosives[0].Explosives->activeSelf());
}

}  // namespace
