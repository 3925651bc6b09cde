// The bot's purchase policy: which rule wins for a given shop screen.
#include "app/ShopPolicy.h"

#include <gtest/gtest.h>

namespace {

using app::Catalogue;
using app::ShopAction;
using app::ShopRow;
using app::ShopView;

// In both helpers -1 fills the numbers that do not apply: an opened row has no unlock price, a
// locked one no count or unit price. The index counts from 1, while the place in the vector counts
// from 0.
ShopRow opened(int index, int count, int price) { return {index, true, count, price, -1, false, false}; }
ShopRow locked(int index, int unlock) { return {index, false, -1, -1, unlock, false, false}; }

/// A shop as after level 4: the shotgun at 8 clips, the M16 gifted, dynamite owned, the rest locked.
ShopView shop(int coins) {
    ShopView v;
    v.coins = coins;
    // The rows are weapons, explosives and defenses, in that order. The tests rely on these prices
    // when they choose their coins.
    v.rows[0] = {opened(1, 8, 1500), opened(2, 2, 600), locked(3, 9000), locked(4, 15000)};
    v.rows[1] = {opened(1, 2, 300), locked(2, 2500), locked(3, 4000), locked(4, 6000), locked(5, 7000), locked(6, 9000),
                 locked(7, 12000)};
    v.rows[2] = {locked(1, 5000), locked(2, 9000), locked(3, 14000), locked(4, 20000)};
    return v;
}

// catalogue and index are not looked at when the expected kind is None.
struct Case {
    const char* name;
    ShopView view;
    ShopAction::Kind kind;
    Catalogue catalogue;
    int index;
};

// Each view removes the reason for the rule before it. With 9500 coins the gun at 9000 is
// affordable; 5200 is too little for it but covers the defense at 5000; 1600 covers only clips at
// 1500 or explosives at 300; 200 covers nothing.
TEST(ShopPolicy, TheFirstRuleThatAppliesAndIsPaidForWins) {
    ShopView equip = shop(5000);
    equip.rows[0][1].equipShown = true;
    ShopView stocked = shop(9500);
    stocked.rows[0][1].count = 150;
    ShopView defense = shop(5200);
    defense.rows[0][1].count = 150;
    ShopView shotgun = shop(1600);
    shotgun.rows[0][1].count = 150;
    ShopView full = shop(1600);
    full.rows[0][1].count = 150;
    full.rows[0][0].atMax = true;
    ShopView poor = shop(200);
    using K = ShopAction::Kind;
    const Case cases[] = {
        {"an unequipped best gun is equipped first", equip, K::Equip, Catalogue::Weapons, 2},
        {"the best gun is stocked before anything else", shop(5000), K::Buy, Catalogue::Weapons, 2},
        {"a stocked gun: the next gun when it is paid for", stocked, K::Buy, Catalogue::Weapons, 3},
        {"then the next defense", defense, K::Buy, Catalogue::Defenses, 1},
        {"then the shotgun's clips", shotgun, K::Buy, Catalogue::Weapons, 1},
        {"a full shotgun: the explosives in the slots", full, K::Buy, Catalogue::Explosives, 1},
        {"nothing paid for: leave", poor, K::None, Catalogue::Weapons, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopAction a = app::nextShopAction(c.view, {}, {});
        EXPECT_EQ(a.kind, c.kind);
        if (c.kind == K::None) continue;
        EXPECT_EQ(a.catalogue, c.catalogue);
        EXPECT_EQ(a.index, c.index);
    }
}

TEST(ShopPolicy, ARefusedActionIsNotAskedForAgainAndTheNextRuleApplies) {
    ShopView v = shop(5000);
    ShopAction first = app::nextShopAction(v, {}, {});
    ASSERT_EQ(first.kind, ShopAction::Kind::Buy);
    // The key of the refused action goes into the third argument. Without it the same view would
    // give the same answer again.
    ShopAction second = app::nextShopAction(v, {}, {first.key()});
    EXPECT_NE(second.key(), first.key());
    EXPECT_EQ(second.catalogue, Catalogue::Defenses);  // 5000 opens the sandbags; the flame thrower needs 9000
}

TEST(ShopPolicy, ExplosivesAreOpenedOnlyUpToTheFourALevelShows) {
    // Guns are stocked, the shotgun is full, and the first four explosives and all defenses are
    // opened. The 20000 coins would pay for the fifth explosive at 7000, yet None is expected.
    ShopView v = shop(20000);
    v.rows[0][0].atMax = true;
    v.rows[0][1].count = 150;
    v.rows[0][2] = opened(3, 150, 900);
    v.rows[0][3] = opened(4, 150, 1200);
    for (int i = 0; i < 4; ++i) v.rows[2][i] = opened(i + 1, -1, -1);
    for (int i = 0; i < 4; ++i) v.rows[1][i] = opened(i + 1, 8, 300);
    EXPECT_EQ(app::nextShopAction(v, {}, {}).kind, ShopAction::Kind::None);
    // Locking the fourth again, at 6000, leaves only three opened, so the bot now buys it.
    v.rows[1][3] = locked(4, 6000);
    ShopAction a = app::nextShopAction(v, {}, {});
    EXPECT_EQ(a.catalogue, Catalogue::Explosives);
    EXPECT_EQ(a.index, 4);
}

}  // namespace
