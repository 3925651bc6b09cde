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

int equipNumber(const SampleButtonScript& r) {
    if (!r.EquipOrNot) return -1;
    try {
        return std::stoi(r.EquipOrNot->text);
    } catch (...) {
        return -1;
    }
}

int total() { return stored(PrefsClass::TotalCoins); }
/// One rule for every purchase: the price actually paid is at most the balance.
bool affords(int price) { return price <= total(); }
void pay(int price) { store(PrefsClass::TotalCoins, total() - price); }

}  // namespace

void BuyCoins::awake() {
    csWeapons = world().find<createShopWeapons>();
    csExplosives = world().find<createShopExplosives>();
    csDefense = world().find<createShopDefense>();
}

engine::Color BuyCoins::coinTint() const { return csExplosives ? csExplosives->myColor : engine::Color{1, 0.84f, 0.2f, 1}; }

void BuyCoins::Buycoin(int ItemsIndex) {
    Log::info("Button");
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
    if (notEnoughCoins && noticeUntil_ > 0 && engine::Time::unscaledTime >= noticeUntil_) {
        notEnoughCoins->SetActive(false);
        noticeUntil_ = 0;
    }
}

void BuyCoins::buyWeapon(int ItemsIndex) {
    if (!csWeapons) return;
    for (const auto& v : csWeapons->list) {
        if (v.index != ItemsIndex) continue;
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
        std::string countKey = PrefsClass::key(PrefsClass::NoOfWeapons, v.index);
        if (stored(countKey) >= v.maxAmount) MaxAmmount(v.name, v.index);
        if (stored(countKey) < v.maxAmount) {
            if (stored(PrefsClass::opnImagwWeapons, v.index) != 0) {
                if (affords(v.coins)) {
                    pay(v.coins);
                    weaponsIncrement(v.name, v.index, v.amountIncrement);
                }
            } else if (affords(v.FirstUnlockCoins)) {
                pay(v.FirstUnlockCoins);
                store(PrefsClass::key(PrefsClass::opnImagwWeapons, v.index), 1);
                weaponsIncrement(v.name, v.index, v.amountIncrement);
                buttons(v.open, v.name, v.coins);
                EuipButtonsList(ItemsIndex);
                int counter = stored(PrefsClass::CounterFirstFour);
                if (counter >= 0 && counter <= 2) store(PrefsClass::CounterFirstFour, counter + 1);
                if (stored(PrefsClass::FirstFour) == 0 && stored(PrefsClass::CounterFirstFour) == 3) {
                    Log::info("Now Buttons are Open : " + std::to_string(3));
                    store(PrefsClass::FirstFour, 1);
                }
            }
        }
        if (v.maxAmount == stored(countKey)) MaxAmmount(v.name, v.index);
        Log::info("else v.maxAmount : " + std::to_string(v.maxAmount) + "  Shotgun : " + std::to_string(stored(PrefsClass::shotGunClip)));
    }
}

void BuyCoins::buyExplosive(int ItemsIndex) {
    if (!csExplosives) return;
    for (const auto& v : csExplosives->list) {
        if (v.index != ItemsIndex) continue;
        std::string countKey = PrefsClass::key(PrefsClass::NoOfExploisves, v.index);
        if (stored(countKey) >= v.maxAmount) MaxAmmountExplosives(v.name, v.index);
        if (stored(countKey) < v.maxAmount) {
            if (stored(PrefsClass::openImageExplosives, v.index) != 0) {
                if (affords(v.coins)) {
                    pay(v.coins);
                    ExplosivesIncrement(v.name, v.index, v.amountIncrement);
                }
            } else if (affords(v.FirstUnlockCoins)) {
                pay(v.FirstUnlockCoins);
                ExplosivesIncrement(v.name, v.index, v.amountIncrement);
                store(PrefsClass::key(PrefsClass::openImageExplosives, v.index), 1);
                buttonsExplosives(v.open, v.name, v.coins);
                EuipButtonsListExplosives(ItemsIndex);
                int counter = stored(PrefsClass::CounterFirstFourExplosives);
                if (counter >= 0 && counter <= 3) store(PrefsClass::CounterFirstFourExplosives, counter + 1);
                if (stored(PrefsClass::FirstFourExplosives) == 0 && stored(PrefsClass::CounterFirstFourExplosives) == 4) {
                    Log::info("Now Buttons are Open : " + std::to_string(4));
                    store(PrefsClass::FirstFourExplosives, 1);
                }
            }
        }
        if (v.maxAmount == stored(countKey)) MaxAmmountExplosives(v.name, v.index);
    }
}

void BuyCoins::buyDefense(int ItemsIndex) {
    if (!csDefense) return;
    for (const auto& v : csDefense->list) {
        if (v.index != ItemsIndex) continue;
        if (stored(PrefsClass::opnImageDefense, v.index) != 0 || !affords(v.FirstUnlockCoins)) continue;
        Log::info("Buy Coins......" + v.name);
        store(PrefsClass::key(PrefsClass::opnImageDefense, v.index), 1);
        buttonsDefense(v.open, v.name, v.coins);
        forRowsNamed(defenseRows(), v.name, [](SampleButtonScript& r) {
            tintBuy(r, white);
            setLabel(r, "Mounted");
            hide(r.CoinButtonImage);
            hide(r.BuyButtonCoinImage);
        });
        pay(v.FirstUnlockCoins);
    }
}

void BuyCoins::weaponsIncrement(const std::string& indexer, int index, int amount) {
    forRowsNamed(shopItems(), indexer, [&](SampleButtonScript& r) {
        tintBuy(r, white);
        if (indexer.find("Shotgun") != std::string::npos) {
            store(PrefsClass::shotGunClip, stored(PrefsClass::shotGunClip) + amount);
            setText(r.noOfWeapons, std::to_string(stored(PrefsClass::shotGunClip)));
            setLabel(r, "UPGRADE");  // as the row showed it before the click
            if (stored(PrefsClass::shotGunClip) == 10) MaxAmmount(indexer, index);
        } else {
            std::string key = PrefsClass::key(PrefsClass::NoOfWeapons, index);
            store(key, stored(key) + amount);
            setText(r.noOfWeapons, std::to_string(stored(key)));
            setLabel(r, "Buy ammo");
        }
        Log::info("Weapons : " + std::to_string(stored(PrefsClass::NoOfWeapons, index)));
    });
}

void BuyCoins::ExplosivesIncrement(const std::string& indexer, int index, int amount) {
    forRowsNamed(explosiveRows(), indexer, [&](SampleButtonScript& r) {
        tintBuy(r, white);
        std::string key = PrefsClass::key(PrefsClass::NoOfExploisves, index);
        store(key, stored(key) + amount);
        setText(r.noOfWeapons, std::to_string(stored(key)));
        setLabel(r, "Buy ammo");
        Log::info("Explosives : " + std::to_string(stored(key)));
    });
}

void BuyCoins::MaxAmmount(const std::string& indexer, int index) {
    forRowsNamed(shopItems(), indexer, [&](SampleButtonScript& r) {
        tintBuy(r, white);
        setLabel(r, "MAX");
        Log::info("Weapons : " + std::to_string(stored(PrefsClass::NoOfWeapons, index)));
    });
}

void BuyCoins::MaxAmmountExplosives(const std::string& indexer, int index) {
    forRowsNamed(explosiveRows(), indexer, [&](SampleButtonScript& r) {
        tintBuy(r, white);
        setLabel(r, "MAX");
        Log::info("Explosives : " + std::to_string(stored(PrefsClass::NoOfExploisves, index)));
    });
}

void BuyCoins::buttons(const engine::Sprite& open, const std::string& indexer, int coins) {
    forRowsNamed(shopItems(), indexer, [&](SampleButtonScript& r) {
        setPicture(r, open);
        tint(r.BuyButtonCoinImage, coinTint());
        setText(r.CoinText, std::to_string(coins), 25);
        tint(r.CoinButtonImage, coincolor);
    });
}

void BuyCoins::buttonsExplosives(const engine::Sprite& open, const std::string& indexer, int coins) {
    forRowsNamed(explosiveRows(), indexer, [&](SampleButtonScript& r) {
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
    if (!csWeapons) return;
    std::vector<SampleButtonScript*> rows;
    world().forEachWithTag(shopItems(), [&](engine::Object* o) {
        if (auto* r = rowOf(o)) rows.push_back(r);
    });
    for (SampleButtonScript* r : rows) {
        int n = equipNumber(*r);
        if (n != weaponIndex || stored(PrefsClass::opnImagwWeapons, n) != 1) continue;
        for (const auto& e : csWeapons->EquipArray) {
            engine::Image* slot = e.image ? e.image->get<engine::Image>() : nullptr;
            if (e.index == 2 && slot && slot->sprite.empty()) {
                slot->sprite = r->image ? r->image->sprite : engine::Sprite{};
                store(PrefsClass::key(PrefsClass::equipWeapons, 2), weaponIndex);
                showEquip(*r, false);
                break;
            }
            if (e.index == 3) {
                if (slot) slot->sprite = r->image ? r->image->sprite : engine::Sprite{};
                showEquip(*r, false);
                EquipButtonVisibility(stored(PrefsClass::equipWeapons, 3));
                store(PrefsClass::key(PrefsClass::equipWeapons, 3), weaponIndex);
                break;
            }
        }
    }
}

void BuyCoins::EuipButtonsListExplosives(int ExplosiveIndex) {
    if (!csExplosives) return;
    std::vector<SampleButtonScript*> rows;
    world().forEachWithTag(explosiveRows(), [&](engine::Object* o) {
        if (auto* r = rowOf(o)) rows.push_back(r);
    });
    for (SampleButtonScript* r : rows) {
        int n = equipNumber(*r);
        if (n != ExplosiveIndex || stored(PrefsClass::openImageExplosives, n) != 1) continue;
        for (const auto& e : csExplosives->EquipArrayExplosives) {
            engine::Image* slot = e.image ? e.image->get<engine::Image>() : nullptr;
            if (e.index >= 1 && e.index <= 3 && slot && slot->sprite.empty()) {
                slot->sprite = r->image ? r->image->sprite : engine::Sprite{};
                store(PrefsClass::key(PrefsClass::equipExplosives, e.index), ExplosiveIndex);
                showEquip(*r, false);
                break;
            }
            if (e.index == 4) {
                if (slot) slot->sprite = r->image ? r->image->sprite : engine::Sprite{};
                showEquip(*r, false);
                EquipButtonVisibilityExplosives(stored(PrefsClass::equipExplosives, 4));
                store(PrefsClass::key(PrefsClass::equipExplosives, 4), ExplosiveIndex);
                break;
            }
        }
    }
}

void BuyCoins::imagenullW(int a) {
    // Slot 1 always holds the shotgun: every level needs a gun that never runs out.
    if (!csWeapons || a == 1) return;
    for (const auto& e : csWeapons->EquipArray) {
        if (e.index != a) continue;
        std::string key = PrefsClass::key(PrefsClass::equipWeapons, a);
        int last = stored(key);
        store(key, 100);
        if (engine::Image* img = firstImage(e.image)) img->sprite = {};
        Log::info("Last Index : " + std::to_string(last));
        for (const auto& item : csWeapons->list)
            if (item.index == last) EquipButtonVisibility(item.index);
    }
}

void BuyCoins::imagenullExplosives(int a) {
    if (!csExplosives) return;
    for (const auto& e : csExplosives->EquipArrayExplosives) {
        if (e.index != a) continue;
        std::string key = PrefsClass::key(PrefsClass::equipExplosives, a);
        int last = stored(key);
        store(key, 100);
        if (engine::Image* img = firstImage(e.image)) img->sprite = {};
        Log::info("Last Index : " + std::to_string(last));
        for (const auto& item : csExplosives->list)
            if (item.index == last) EquipButtonVisibilityExplosives(item.index);
    }
}

void BuyCoins::EquipButtonVisibility(int n) {
    if (SampleButtonScript* r = rowWithEquip(shopItems(), n)) {
        showEquip(*r, true);
        Log::info("Equip  Index : " + std::to_string(n));
    }
}

void BuyCoins::EquipButtonVisibilityExplosives(int n) {
    if (SampleButtonScript* r = rowWithEquip(explosiveRows(), n)) {
        showEquip(*r, true);
        Log::info("Equip  Index : " + std::to_string(n));
    }
}

void BuyCoins::reflect(engine::Fields<BuyCoins>& f) {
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
