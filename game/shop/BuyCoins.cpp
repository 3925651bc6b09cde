// Purchases by catalogue tab, equip slots, and the rows that mirror them.
#include "game/shop/BuyCoins.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/SampleButtonScript.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopRows.h"
#include "game/shop/createShopDefense.h"
#include "game/shop/createShopExplosives.h"
#include "game/shop/createShopWeapons.h"
#include "game/state/PrefsClass.h"

using engine::Log;
using namespace shop;

namespace {

// Spends the player's coins on items of the open shop tab and puts weapons and explosives into
// equip slots. Buycoin() picks the tab from Shop::we, Shop::ex and Shop::df; weapons and
// explosives share buyStock(), steered by a Catalogue table, while the shotgun and the defences
// have paths of their own. Balance, counts, opened flags and slot contents are kept as stored
// values under PrefsClass keys, and the rows, found by tag and label, are changed to match.
// Opening an item through buyStock() also equips it.
const engine::TagId& shopItems() {
    static const engine::TagId t = engine::internTag("ShopItems");
    return t;
}
const engine::TagId& explosiveRows() {
    static const engine::TagId t = engine::internTag("explosivesButton");
    return t;
}
const engine::TagId& defenseRows() {
    static const engine::TagId t = engine::internTag("DefenseButton");
    return t;
}

/// Calls fn for every row of a tag whose displayed name is part of `name`.
template <class Fn>
void forRowsNamed(engine::TagId tag, const std::string& name, Fn&& fn) {
    // The label has to be contained in the name, not the other way round: a row labelled "Mine"
    // matches the item "Land Mine", but a row labelled "Land Mine" does not match "Mine".
    engine::World::get().forEachWithTag(tag, [&](engine::Object* o) {
        SampleButtonScript* r = rowOf(o);
        if (r && r->Name && name.find(r->Name->text) != std::string::npos) fn(*r);
    });
}

/// The first row of a tag whose equip number reads n.
SampleButtonScript* rowWithEquip(engine::TagId tag, int n) {
    SampleButtonScript* found = nullptr;
    std::string want = std::to_string(n);
    engine::World::get().forEachWithTag(tag, [&](engine::Object* o) {
        SampleButtonScript* r = rowOf(o);
        if (!found && r && r->EquipOrNot && r->EquipOrNot->text == want) found = r;
    });
    return found;
}

// A row without an equip label, or with one that std::stoi cannot read, gives -1. Leading digits
// are enough, so "7x" reads as 7, while rowWithEquip() compares the whole text.
int equipNumber(const SampleButtonScript& r) {
    if (!r.EquipOrNot) return -1;
    try {
        return std::stoi(r.EquipOrNot->text);
    } catch (...) {
        return -1;
    }
}

/// Shows the equip button of the first row of `rows` whose equip number is n.
void showEquipOf(engine::TagId rows, int n) {
    if (SampleButtonScript* r = rowWithEquip(rows, n)) {
        showEquip(*r, true);
        Log::info("Equip  Index : " + std::to_string(n));
    }
}

int total() { return stored(PrefsClass::TotalCoins); }
/// One rule for every purchase: the price actually paid is at most the balance.
bool affords(int price) { return price <= total(); }
// Does no check of its own: callers test affords() first, which keeps the balance from going below
// zero. A price of 50 with 50 coins passes and leaves 0.
void pay(int price) { store(PrefsClass::TotalCoins, total() - price); }

}  // namespace

/// Where the weapon and the explosive catalogue differ in purchases and equipping.
struct BuyCoins::Catalogue {
    // A function rather than a TagId, so the tag is interned on first use and not while the static
    // tables are being built.
    const engine::TagId& (*rows)();
    // openKey and countKey are combined with an item index and equipKey with a slot number; the
    // two openings keys are used as they stand.
    const std::string& openKey;
    const std::string& countKey;
    const std::string& equipKey;
    /// Counts the openings by purchase up to `slots`; the flag is set when the count reaches it.
    const std::string& openingsKey;
    const std::string& openingsFlagKey;
    /// Names the count in the log lines ("Weapons", "Explosives").
    const char* countName;
    /// Equipping fills the first empty slot from `firstFreeSlot` below `slots`, else replaces `slots`
    /// (weapon slot 1 always holds the shotgun).
    int firstFreeSlot;
    // Serves both as the number of the last slot, the one replaced when the others are taken, and
    // as the count of openings that sets the flag.
    int slots;
    void (BuyCoins::*increment)(const std::string&, int, int);
    void (BuyCoins::*full)(const std::string&, int);
    void (BuyCoins::*opened)(const engine::Sprite&, const std::string&, int);
    void (BuyCoins::*equip)(int);
    /// Opening sets the opened flag before the first batch is added (weapons), or after (explosives).
    bool openBeforeStock;
};

// Designated initializers have to follow the order in which Catalogue declares its fields, so a
// field added there goes into the same position here and in kExplosives.
const BuyCoins::Catalogue BuyCoins::kWeapons{
    .rows = &shopItems, .openKey = PrefsClass::opnImagwWeapons, .countKey = PrefsClass::NoOfWeapons,
    .equipKey = PrefsClass::equipWeapons, .openingsKey = PrefsClass::CounterFirstFour, .openingsFlagKey = PrefsClass::FirstFour,
    .countName = "Weapons", .firstFreeSlot = 2, .slots = createShopWeapons::kSlots,
    .increment = &BuyCoins::weaponsIncrement, .full = &BuyCoins::MaxAmmount, .opened = &BuyCoins::buttons,
    .equip = &BuyCoins::EuipButtonsList, .openBeforeStock = true};

const BuyCoins::Catalogue BuyCoins::kExplosives{
    .rows = &explosiveRows, .openKey = PrefsClass::openImageExplosives, .countKey = PrefsClass::NoOfExploisves,
    .equipKey = PrefsClass::equipExplosives, .openingsKey = PrefsClass::CounterFirstFourExplosives,
    .openingsFlagKey = PrefsClass::FirstFourExplosives, .countName = "Explosives", .firstFreeSlot = 1,
    .slots = createShopExplosives::kSlots, .increment = &BuyCoins::ExplosivesIncrement,
    .full = &BuyCoins::MaxAmmountExplosives, .opened = &BuyCoins::buttonsExplosives,
    .equip = &BuyCoins::EuipButtonsListExplosives, .openBeforeStock = false};

void BuyCoins::awake() {
    csWeapons = world().find<createShopWeapons>();
    csExplosives = world().find<createShopExplosives>();
    csDefense = world().find<createShopDefense>();
}

engine::Color BuyCoins::coinTint() const { return csExplosives ? csExplosives->myColor : engine::Color{1, 0.84f, 0.2f, 1}; }

void BuyCoins::Buycoin(int ItemsIndex) {
    Log::info("Button");
    // Both values are taken before the purchase, which can change them. The buy methods return
    // nothing, so a refusal shows only as an unchanged balance: with 50 coins and a price of 80,
    // total() is still 50 afterwards and the notice appears.
    const bool wanted = canTakeMore(ItemsIndex);
    const int before = total();
    if (Shop::we == 1)
        buyWeapon(ItemsIndex);
    else if (Shop::ex == 2)
        buyExplosive(ItemsIndex);
    else if (Shop::df == 3)
        buyDefense(ItemsIndex);
    // Nothing paid for an item that could take more: the coins were too few.
    if (wanted && total() == before && notEnoughCoins) {
        notEnoughCoins->SetActive(true);
        noticeUntil_ = engine::Time::unscaledTime + kNoticeSeconds;
    }
}

// Answers false for a full item, an opened defence or an index not in the list, so none of these
// brings up the coin notice. The shotgun's amount lives under shotGunClip instead of a NoOfWeapons
// key.
bool BuyCoins::canTakeMore(int ItemsIndex) const {
    if (Shop::we == 1 && csWeapons) {
        for (const auto& v : csWeapons->list)
            if (v.index == ItemsIndex)
                return stored(ItemsIndex == 1 ? PrefsClass::shotGunClip : PrefsClass::key(PrefsClass::NoOfWeapons, v.index)) < v.maxAmount;
    } else if (Shop::ex == 2 && csExplosives) {
        for (const auto& v : csExplosives->list)
            if (v.index == ItemsIndex) return stored(PrefsClass::NoOfExploisves, v.index) < v.maxAmount;
    } else if (Shop::df == 3 && csDefense) {
        for (const auto& v : csDefense->list)
            if (v.index == ItemsIndex) return stored(PrefsClass::opnImageDefense, v.index) == 0;
    }
    return false;
}

void BuyCoins::update() {
    // A zero noticeUntil_ means no notice is pending, which keeps the object from being switched
    // off again every frame.
    if (notEnoughCoins && noticeUntil_ > 0 && engine::Time::unscaledTime >= noticeUntil_) {
        notEnoughCoins->SetActive(false);
        noticeUntil_ = 0;
    }
}

void BuyCoins::buyWeapon(int ItemsIndex) {
    if (!csWeapons) return;
    for (const auto& v : csWeapons->list) {
        if (v.index != ItemsIndex) continue;
        // The shotgun has no opening step: each purchase costs `coins` and adds to the clip, so
        // FirstUnlockCoins, the opened flag and equipping play no part.
        if (ItemsIndex == 1) {
            int clip = stored(PrefsClass::shotGunClip);
            Log::info("if v.maxAmount : " + std::to_string(v.maxAmount) + "  Shotgun : " + std::to_string(clip));
            if (v.maxAmount == clip) {
                MaxAmmount(v.name, v.index);
                continue;
            }
            if (affords(v.coins) && clip < v.maxAmount) {
                pay(v.coins);
                weaponsIncrement(v.name, v.index, v.amountIncrement);
            }
            continue;
        }
        buyStock(kWeapons, v);
        Log::info("else v.maxAmount : " + std::to_string(v.maxAmount) + "  Shotgun : " + std::to_string(stored(PrefsClass::shotGunClip)));
    }
}

void BuyCoins::buyExplosive(int ItemsIndex) {
    if (!csExplosives) return;
    for (const auto& v : csExplosives->list)
        if (v.index == ItemsIndex) buyStock(kExplosives, v);
}

// Charges FirstUnlockCoins for an unopened item, first batch included, and `coins` for each later
// batch. With an amountIncrement of 10 and a maxAmount of 30, the count goes from 0 to 10 on the
// opening price, then to 20 and 30 on `coins`, and a further click pays nothing.
void BuyCoins::buyStock(const Catalogue& c, const ShopItem& v) {
    std::string countKey = PrefsClass::key(c.countKey, v.index);
    if (stored(countKey) >= v.maxAmount) (this->*c.full)(v.name, v.index);
    if (stored(countKey) < v.maxAmount) {
        if (stored(c.openKey, v.index) != 0) {
            if (affords(v.coins)) {
                pay(v.coins);
                (this->*c.increment)(v.name, v.index, v.amountIncrement);
            }
        } else if (affords(v.FirstUnlockCoins)) {
            pay(v.FirstUnlockCoins);
            const std::string openKey = PrefsClass::key(c.openKey, v.index);
            if (c.openBeforeStock) store(openKey, 1);
            (this->*c.increment)(v.name, v.index, v.amountIncrement);
            // Either way the flag is stored before the equip call, because equipItem() passes over
            // items whose opened flag is not 1.
            if (!c.openBeforeStock) store(openKey, 1);
            (this->*c.opened)(v.open, v.name, v.coins);
            (this->*c.equip)(v.index);
            countOpening(c);
        }
    }
    // Has to follow the increment, which labels the row "Buy ammo"; a batch that lands exactly on
    // maxAmount turns it to "MAX".
    if (v.maxAmount == stored(countKey)) (this->*c.full)(v.name, v.index);
}

// With 4 slots, the fourth opening moves the counter from 3 to 4 and sets the flag; a fifth finds
// the counter at its limit and changes nothing.
void BuyCoins::countOpening(const Catalogue& c) {
    int counter = stored(c.openingsKey);
    if (counter >= 0 && counter < c.slots) store(c.openingsKey, counter + 1);
    if (stored(c.openingsFlagKey) == 0 && stored(c.openingsKey) == c.slots) {
        Log::info("Now Buttons are Open : " + std::to_string(c.slots));
        store(c.openingsFlagKey, 1);
    }
}
// A defence is bought once: the flag stored here blocks later purchases, and there is no count or
// equip slot.
void BuyCoins::buyDefense(int ItemsIndex) {
    if (!csDefense) return;
    for (const auto& v : csDefense->list) {
        if (v.index != ItemsIndex) continue;
        if (stored(PrefsClass::opnImageDefense, v.index) != 0 || !affords(v.FirstUnlockCoins)) continue;
        Log::info("Buy Coins......" + v.name);
        store(PrefsClass::key(PrefsClass::opnImageDefense, v.index), 1);
        buttonsDefense(v.open, v.name, v.coins);
        // Comes after buttonsDefense(), which tints the same coin picture that is hidden here.
        forRowsNamed(defenseRows(), v.name, [](SampleButtonScript& r) {
            tintBuy(r, white);
            setLabel(r, "Mounted");
            hide(r.CoinButtonImage);
            hide(r.BuyButtonCoinImage);
        });
        pay(v.FirstUnlockCoins);
    }
}

// The count is written inside the row visit, so the name has to match exactly one row for a
// purchase to add one batch.
void BuyCoins::weaponsIncrement(const std::string& indexer, int index, int amount) {
    forRowsNamed(shopItems(), indexer, [&](SampleButtonScript& r) {
        tintBuy(r, white);
        if (indexer.find("Shotgun") != std::string::npos) {
            store(PrefsClass::shotGunClip, stored(PrefsClass::shotGunClip) + amount);
            setText(r.noOfWeapons, std::to_string(stored(PrefsClass::shotGunClip)));
            setLabel(r, "UPGRADE");  // as the row showed it before the click
            // Placed after the "UPGRADE" label so that "MAX" is what remains when the clip reaches
            // 10.
            if (stored(PrefsClass::shotGunClip) == 10) MaxAmmount(indexer, index);
        } else {
            addStock(kWeapons, r, index, amount);
        }
        logCount(kWeapons, index);
    });
}

void BuyCoins::ExplosivesIncrement(const std::string& indexer, int index, int amount) {
    forRowsNamed(explosiveRows(), indexer, [&](SampleButtonScript& r) {
        tintBuy(r, white);
        addStock(kExplosives, r, index, amount);
        logCount(kExplosives, index);
    });
}

void BuyCoins::addStock(const Catalogue& c, SampleButtonScript& r, int index, int amount) {
    std::string key = PrefsClass::key(c.countKey, index);
    store(key, stored(key) + amount);
    setText(r.noOfWeapons, std::to_string(stored(key)));
    setLabel(r, "Buy ammo");
}

void BuyCoins::logCount(const Catalogue& c, int index) {
    Log::info(std::string(c.countName) + " : " + std::to_string(stored(c.countKey, index)));
}

void BuyCoins::MaxAmmount(const std::string& indexer, int index) { markFull(kWeapons, indexer, index); }
void BuyCoins::MaxAmmountExplosives(const std::string& indexer, int index) { markFull(kExplosives, indexer, index); }

// Changes only the row and no stored value, so buyStock() can call it both before and after its
// purchase step.
void BuyCoins::markFull(const Catalogue& c, const std::string& indexer, int index) {
    forRowsNamed(c.rows(), indexer, [&](SampleButtonScript& r) {
        tintBuy(r, white);
        setLabel(r, "MAX");
        logCount(c, index);
    });
}

void BuyCoins::buttons(const engine::Sprite& open, const std::string& indexer, int coins) {
    showOpened(kWeapons, open, indexer, coins);
}
void BuyCoins::buttonsExplosives(const engine::Sprite& open, const std::string& indexer, int coins) {
    showOpened(kExplosives, open, indexer, coins);
}

// From here on the row shows the price of a further batch, not the opening price.
void BuyCoins::showOpened(const Catalogue& c, const engine::Sprite& open, const std::string& indexer, int coins) {
    forRowsNamed(c.rows(), indexer, [&](SampleButtonScript& r) {
        setPicture(r, open);
        tint(r.BuyButtonCoinImage, coinTint());
        setText(r.CoinText, std::to_string(coins), 25);
        tint(r.CoinButtonImage, coincolor);
    });
}

void BuyCoins::buttonsDefense(const engine::Sprite& open, const std::string& indexer, int) {
    forRowsNamed(defenseRows(), indexer, [&](SampleButtonScript& r) {
        setPicture(r, open);
        tint(r.BuyButtonCoinImage, coinTint());
        setText(r.CoinText, "Unlocked", 17);
    });
}

void BuyCoins::DefenseIncrement(const std::string& indexer, int) { buttonsDefense({}, indexer, 0); }

void BuyCoins::EuipButtonsList(int weaponIndex) {
    if (csWeapons) equipItem(kWeapons, csWeapons->EquipArray, weaponIndex);
}

void BuyCoins::EuipButtonsListExplosives(int ExplosiveIndex) {
    if (csExplosives) equipItem(kExplosives, csExplosives->EquipArrayExplosives, ExplosiveIndex);
}

template <class Slots>
void BuyCoins::equipItem(const Catalogue& c, const Slots& slots, int itemIndex) {
    // Rows are collected first because showEquipOf() starts a tag walk of its own, which would
    // otherwise run inside this one.
    std::vector<SampleButtonScript*> rows;
    world().forEachWithTag(c.rows(), [&](engine::Object* o) {
        if (auto* r = rowOf(o)) rows.push_back(r);
    });
    for (SampleButtonScript* r : rows) {
        int n = equipNumber(*r);
        if (n != itemIndex || stored(c.openKey, n) != 1) continue;
        for (const ShopEquip& e : slots) {
            engine::Image* slot = e.image ? e.image->get<engine::Image>() : nullptr;
            // An empty sprite marks a free slot. With firstFreeSlot 2 and slots 4, an item goes to
            // slot 2 or 3 if one is empty and otherwise replaces slot 4; this relies on the entry
            // for the last slot coming after the others in the array.
            if (e.index >= c.firstFreeSlot && e.index < c.slots && slot && slot->sprite.empty()) {
                slot->sprite = r->image ? r->image->sprite : engine::Sprite{};
                store(PrefsClass::key(c.equipKey, e.index), itemIndex);
                showEquip(*r, false);
                break;
            }
            if (e.index == c.slots) {
                if (slot) slot->sprite = r->image ? r->image->sprite : engine::Sprite{};
                showEquip(*r, false);
                // Reads the old number before the next line overwrites it, so the displaced item
                // gets its equip button back.
                showEquipOf(c.rows(), stored(c.equipKey, c.slots));
                store(PrefsClass::key(c.equipKey, c.slots), itemIndex);
                break;
            }
        }
    }
}

void BuyCoins::imagenullW(int a) {
    // Slot 1 always holds the shotgun: every level needs a gun that never runs out.
    if (csWeapons && a != 1) emptySlot(kWeapons, csWeapons->EquipArray, csWeapons->list, a);
}

void BuyCoins::imagenullExplosives(int a) {
    if (csExplosives) emptySlot(kExplosives, csExplosives->EquipArrayExplosives, csExplosives->list, a);
}

template <class Slots, class Items>
void BuyCoins::emptySlot(const Catalogue& c, const Slots& slots, const Items& items, int a) {
    for (const ShopEquip& e : slots) {
        if (e.index != a) continue;
        std::string key = PrefsClass::key(c.equipKey, a);
        // Saved before the overwrite, as it tells which item's equip button to bring back.
        int last = stored(key);
        store(key, 100);
        // Clearing the picture is what lets equipItem() treat the slot as free again.
        if (engine::Image* img = firstImage(e.image)) img->sprite = {};
        Log::info("Last Index : " + std::to_string(last));
        for (const ShopItem& item : items)
            if (item.index == last) showEquipOf(c.rows(), item.index);
    }
}

void BuyCoins::EquipButtonVisibility(int n) { showEquipOf(shopItems(), n); }
void BuyCoins::EquipButtonVisibilityExplosives(int n) { showEquipOf(explosiveRows(), n); }

void BuyCoins::reflect(engine::Fields<BuyCoins>& f) {
    // These strings are the names the members are registered under, odd spellings included; a
    // change here has to be made wherever a name is used.
    f.field("coincolor", &BuyCoins::coincolor)
        .field("notEnoughCoins", &BuyCoins::notEnoughCoins)
        .method("Buycoin", &BuyCoins::Buycoin)
        .method("EuipButtonsList", &BuyCoins::EuipButtonsList)
        .method("EuipButtonsListExplosives", &BuyCoins::EuipButtonsListExplosives)
        .method("imagenullW", &BuyCoins::imagenullW)
        .method("imagenullExplosives", &BuyCoins::imagenullExplosives)
        .method("EquipButtonVisibility", &BuyCoins::EquipButtonVisibility)
        .method("EquipButtonVisibilityExplosives", &BuyCoins::EquipButtonVisibilityExplosives);
}

EDGEGUARD_COMPONENT(BuyCoins);
