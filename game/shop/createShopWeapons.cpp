// Weapon rows from the store; the first weapon is always opened and in slot 1.
#include "game/shop/createShopWeapons.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/shop/SampleButtonScript.h"
#include "game/shop/ShopRows.h"
#include "game/shop/createShopExplosives.h"
#include "game/state/PrefsClass.h"

using namespace shop;

// Fills the weapon slot pictures and rows from the store. The explosive catalogue is found before
// the rows are filled, because they use its coin tint. Weapon 1 takes its own path: the fill
// writes its opened flag and slot, and shows its clip size as its amount. The other weapons get a
// stocked or locked look from their stored flag, as in the explosive catalogue.
void createShopWeapons::awake() {
    cse = world().find<createShopExplosives>();
    _3EW();
    fillWeapons();
}

void createShopWeapons::_3EW() { showEquipped(EquipArray, list, PrefsClass::equipWeapons); }

void createShopWeapons::fillWeapons() {
    engine::Color coin = cse ? cse->myColor : engine::Color{1, 0.84f, 0.2f, 1};
    for (const Explosives& v : list) {
        SampleButtonScript* row = rowOf(v.row);
        if (!row) continue;
        setText(row->Name, v.name);
        setText(row->CoinText, std::to_string(v.coins));
        engine::Log::info("Name : " + v.name);
        if (v.index == 1) {
            engine::Log::info("Print.................");
            // Has to be written before the opened flag is read further down, so that this weapon
            // counts as opened even on an empty store.
            store(PrefsClass::key(PrefsClass::opnImagwWeapons, 1), 1);
            // Repeated on every fill, so another weapon index stored in slot 1 is replaced by 1.
            store(PrefsClass::key(PrefsClass::equipWeapons, 1), 1);
            setText(row->noOfWeapons, std::to_string(stored(PrefsClass::shotGunClip)));
            setText(row->CoinText, std::to_string(v.coins), 25);
            tint(row->BuyButtonCoinImage, coin);
            // With a maxAmount of 10, a stored clip of 8 gives "UPGRADE" and a clip of 10 or more
            // gives "Max".
            setLabel(*row, stored(PrefsClass::shotGunClip) < v.maxAmount ? "UPGRADE" : "Max");
        }
        setText(row->EquipOrNot, std::to_string(v.equipOrNot));
        const int opened = stored(PrefsClass::opnImagwWeapons, v.index);
        const int count = stored(PrefsClass::NoOfWeapons, v.index);
        // The shotgun's row is always opened and always in slot 1: it never offers equipping.
        if (v.index == 1)
            showEquip(*row, false);
        else if (v.index >= 2)
            showEquipUnlessEquipped(*row, opened, PrefsClass::equipWeapons, kSlots, v.index);
        // Weapon 1 already has its label and amount from the block above, taken from the clip key;
        // the shared looks work from the NoOfWeapons count and would not suit it.
        if (v.index != 1) {
            if (opened == 0) showLocked(*row, v, coin);
            else if (opened == 1) showStocked(*row, v, count, coin);
        }
        // Weapon 1 comes here as well, with the opened flag stored above.
        placeItemRow(*row, v, opened, count, contentPanel);
    }
}

void createShopWeapons::reflect(engine::Fields<createShopWeapons>& f) {
    f.field("SampleButton", &createShopWeapons::SampleButton)
        .field("contentPanel", &createShopWeapons::contentPanel)
        .field("EquipArray", &createShopWeapons::EquipArray)
        .field("list", &createShopWeapons::list)
        .method("_3EW", &createShopWeapons::_3EW)
        .method("fillWeapons", &createShopWeapons::fillWeapons);
}

EDGEGUARD_COMPONENT(createShopWeapons);
