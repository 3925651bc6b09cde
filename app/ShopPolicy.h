// The bot's purchase policy: what a sensible player buys between levels, in one place.
#pragma once

#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace app {

/// The shop's three catalogues, in the order of its tabs.
enum class Catalogue { Weapons = 0, Explosives = 1, Defenses = 2 };

/// One shop row as a player reads it on the screen.
struct ShopRow {
    int index = 0;           // the item's number in its catalogue, from 1
    bool opened = false;     // the buy button no longer reads "Unlock Now!"
    int count = -1;          // the owned count shown, -1 when none is shown
    int price = -1;          // price of one purchase (ammunition, stock, an upgrade), -1 when not shown
    int unlockPrice = -1;    // price of opening the item, -1 once it is opened
    bool atMax = false;      // the buy button reads "MAX" (or "Max")
    bool equipShown = false; // owned, and its equip button offers to put it into a slot
};

/// What the shop shows: the coin total and every row of the three catalogues (index order).
struct ShopView {
    int coins = 0;
    std::array<std::vector<ShopRow>, 3> rows;
    const ShopRow* row(Catalogue c, int index) const;
};

struct ShopAction {
    enum class Kind { None, Buy, Equip };
    Kind kind = Kind::None;
    Catalogue catalogue = Catalogue::Weapons;
    int index = 0;
    const char* rule = "";  // the policy rule that chose it
    auto key() const { return std::make_tuple(static_cast<int>(kind), static_cast<int>(catalogue), index); }
};

/// The policy's figures.
struct ShopPolicy {
    /// Shots of the best gun to have in stock before a level.
    int gunStock = 150;
    /// Each owned explosive that sits in a slot is stocked up to this many.
    int explosiveStock = 8;
    /// Explosives the bot opens with coins (the level gifts open the others); a level shows four.
    int openExplosives = 4;
};

/// The next thing to do in the shop, or Kind::None to leave. The rules, first that applies wins:
///  1. equip the best owned gun (weapons 2..4) when it sits in no slot;
///  2. stock that gun up to `gunStock` shots;
///  3. open the next locked gun (M16, flame thrower, crossbow, in that order);
///  4. open the next defense (each one raises the player's health above the last);
///  5. upgrade the shotgun (one more clip) until it is at its maximum;
///  6. stock every owned explosive that sits in a slot up to `explosiveStock`, cheapest first;
///  7. open the next locked explosive while fewer than `openExplosives` are owned.
/// A rule applies only when the coins cover its price. `refused` holds actions that changed
/// nothing this visit (the shop said no); they are not asked for again.
ShopAction nextShopAction(const ShopView& view, const ShopPolicy& policy,
                          const std::set<std::tuple<int, int, int>>& refused);

}  // namespace app
