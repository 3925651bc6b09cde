// The purchase policy's rules, in the order of ShopPolicy.h.
#include "app/ShopPolicy.h"

#include <algorithm>

namespace app {

// Matches on the row's own number, not its position, so gaps in a catalogue do no harm. The
// pointer leads into `rows` and holds only while that vector is unchanged; null means no such row.
const ShopRow* ShopView::row(Catalogue c, int index) const {
    for (const ShopRow& r : rows[static_cast<int>(c)])
        if (r.index == index) return &r;
    return nullptr;
}

// Keeps no state between calls: each rule either returns its action at once or falls through to
// the next. The caller carries the action out and asks again with a fresh view, adding the
// action's key to `refused` if nothing changed; otherwise the same view would give the same answer
// for ever.
ShopAction nextShopAction(const ShopView& view, const ShopPolicy& policy, const std::set<std::tuple<int, int, int>>& refused) {
    using Kind = ShopAction::Kind;
    auto make = [](Kind kind, Catalogue c, int index, const char* rule) {
        ShopAction a;
        a.kind = kind;
        a.catalogue = c;
        a.index = index;
        a.rule = rule;
        return a;
    };
    auto allowed = [&](const ShopAction& a) { return refused.count(a.key()) == 0; };
    // A price that is not shown is -1, which any coin total would cover, hence the test for a
    // negative price.
    auto canPay = [&](int price) { return price >= 0 && view.coins >= price; };
    const auto& weapons = view.rows[static_cast<int>(Catalogue::Weapons)];
    const auto& explosives = view.rows[static_cast<int>(Catalogue::Explosives)];
    const auto& defenses = view.rows[static_cast<int>(Catalogue::Defenses)];

    // 1, 2: the best owned gun besides the shotgun, in a slot and stocked.
    const ShopRow* best = nullptr;
    // The highest number counts as the best gun. Number 1 is left out because rule 5 deals with
    // it.
    for (const ShopRow& r : weapons)
        if (r.index >= 2 && r.opened && (!best || r.index > best->index)) best = &r;
    if (best) {
        if (ShopAction a = make(Kind::Equip, Catalogue::Weapons, best->index, "equip the best gun"); best->equipShown && allowed(a))
            return a;
        // A count of -1 (none shown) is also below `gunStock`, so such a gun still qualifies for a
        // purchase.
        if (ShopAction a = make(Kind::Buy, Catalogue::Weapons, best->index, "stock the best gun");
            best->count < policy.gunStock && !best->atMax && canPay(best->price) && allowed(a))
            return a;
    }
    // 3: the next gun.
    for (const ShopRow& r : weapons)
        if (r.index >= 2 && !r.opened) {
            if (ShopAction a = make(Kind::Buy, Catalogue::Weapons, r.index, "open the next gun"); canPay(r.unlockPrice) && allowed(a))
                return a;
            // Only the first locked gun is considered. If gun 3 costs 500 and there are 300 coins,
            // gun 4 is not tried even at 200; control passes to rule 4.
            break;
        }
    // 4: the next defense above the best one owned.
    int bestDefense = 0;
    for (const ShopRow& r : defenses)
        if (r.opened) bestDefense = std::max(bestDefense, r.index);
    // Locked defenses below the best owned one are skipped: with 1 and 3 opened, 2 is passed over
    // and 4 comes next.
    for (const ShopRow& r : defenses)
        if (r.index > bestDefense && !r.opened) {
            if (ShopAction a = make(Kind::Buy, Catalogue::Defenses, r.index, "open the next defense"); canPay(r.unlockPrice) && allowed(a))
                return a;
            break;
        }
    // 5: the shotgun's clips.
    if (const ShopRow* shotgun = view.row(Catalogue::Weapons, 1)) {
        if (ShopAction a = make(Kind::Buy, Catalogue::Weapons, 1, "upgrade the shotgun"); !shotgun->atMax && canPay(shotgun->price) && allowed(a))
            return a;
    }
    // 6: explosives in slots, cheapest first.
    std::vector<const ShopRow*> owned;
    for (const ShopRow& r : explosives)
        if (r.opened) owned.push_back(&r);
    // Sorts pointers, as the view is const. A price of -1 sorts first, but `canPay` then turns it
    // down.
    std::sort(owned.begin(), owned.end(), [](const ShopRow* a, const ShopRow* b) { return a->price < b->price; });
    for (const ShopRow* r : owned) {
        ShopAction a = make(Kind::Buy, Catalogue::Explosives, r->index, "stock the explosives");
        // `equipShown` means the item is owned but sits in no slot, so it is not stocked.
        if (!r->equipShown && r->count < policy.explosiveStock && !r->atMax && canPay(r->price) && allowed(a)) return a;
    }
    // 7: one more explosive.
    if (static_cast<int>(owned.size()) < policy.openExplosives)
        for (const ShopRow& r : explosives)
            if (!r.opened) {
                if (ShopAction a = make(Kind::Buy, Catalogue::Explosives, r.index, "open an explosive"); canPay(r.unlockPrice) && allowed(a))
                    return a;
                break;
            }
    return {};
}

}  // namespace app
