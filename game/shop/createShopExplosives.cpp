// Explosive rows from the store: opened or locked look, stock, equip buttons, slot pictures.
#include "game/shop/createShopExplosives.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/shop/SampleButtonScript.h"
#include "game/shop/ShopRows.h"
#include "game/state/PrefsClass.h"

using namespace shop;

// Fills the explosive rows and then the equip slot pictures, both from the same record list and
// the store. The row pass reads an opened flag and a stock count for each item and chooses the
// stocked or the locked look from the flag. The slot pass reads the equip keys instead, so it can
// also be run by itself after a change of equipment.
void createShopExplosives::awake() {
    fillExplo();
    _3EW();
}

void createShopExplosives::_3EW() { showEquipped(EquipArrayExplosives, list, PrefsClass::equipExplosives); }

void createShopExplosives::fillExplo() {
    for (const Explosives& v : list) {
        SampleButtonScript* row = rowOf(v.row);
        if (!row) continue;
        setText(row->Name, v.name);
        setText(row->EquipOrNot, std::to_string(v.equipOrNot));
        const int opened = stored(PrefsClass::openImageExplosives, v.index);
        const int count = stored(PrefsClass::NoOfExploisves, v.index);
        // Gets the opened flag along with the slot range, as the choice to offer equipping is made
        // for locked rows too.
        showEquipUnlessEquipped(*row, opened, PrefsClass::equipExplosives, kSlots, v.index);
        // Only 1 and 0 select a look; with another stored value the row keeps its current one but
        // is still placed below.
        if (opened == 1) showStocked(*row, v, count, myColor);
        else if (opened == 0) showLocked(*row, v, myColor);
        placeItemRow(*row, v, opened, count, contentPanel);
    }
}

void createShopExplosives::reflect(engine::Fields<createShopExplosives>& f) {
    f.field("myColor", &createShopExplosives::myColor)
        .field("SampleButton", &createShopExplosives::SampleButton)
        .field("contentPanel", &createShopExplosives::contentPanel)
        .field("EquipArrayExplosives", &createShopExplosives::EquipArrayExplosives)
        .field("list", &createShopExplosives::list)
        .method("_3EW", &createShopExplosives::_3EW)
        .method("fillExplo", &createShopExplosives::fillExplo);
}

EDGEGUARD_COMPONENT(createShopExplosives);
