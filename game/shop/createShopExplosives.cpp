// Explosive rows from the store: opened or locked look, stock, equip buttons, slot pictures.
#include "game/shop/createShopExplosives.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shop/SampleButtonScript.h"
#include "game/shop/ShopRows.h"
#include "game/state/PrefsClass.h"

using namespace shop;

void createShopExplosives::awake() {
    fillExplo();
    _3EW();
}

void createShopExplosives::_3EW() {
    for (const Equip& e : EquipArrayExplosives)
        for (const Explosives& item : list)
            if (stored(PrefsClass::equipExplosives, e.index) == item.index)
                if (engine::Image* img = firstImage(e.image)) img->sprite = item.open;
}

void createShopExplosives::fillExplo() {
    for (const Explosives& v : list) {
        SampleButtonScript* row = rowOf(v.row);
        if (!row) continue;
        setText(row->Name, v.name);
        setText(row->EquipOrNot, std::to_string(v.equipOrNot));
        int opened = stored(PrefsClass::openImageExplosives, v.index);
        if (opened == 0) {
            showEquip(*row, false);
        } else if (opened == 1) {
            bool inSlot = false;
            for (int s = 1; s <= 4; ++s) inSlot = inSlot || stored(PrefsClass::equipExplosives, s) == v.index;
            // Every opened explosive outside the slots can be equipped, however many were opened.
            showEquip(*row, !inSlot);
        }
        if (opened == 1) {
            setPicture(*row, v.open);
            setText(row->noOfWeapons, std::to_string(stored(PrefsClass::NoOfExploisves, v.index)));
            tintBuy(*row, white);
            setLabel(*row, "Buy ammo");
            setText(row->CoinText, std::to_string(v.coins), 25);
            tint(row->BuyButtonCoinImage, myColor);
        } else if (opened == 0) {
            setPicture(*row, v.close);
            setText(row->noOfWeapons, "");
            tintBuy(*row, grey);
            setLabel(*row, "Unlock Now! \n" + v.unlockcoinText);
            setText(row->CoinText, unlockHint(v.unlockonLevel));
            tint(row->CoinButtonImage, myColor);
        }
        if (opened == 1) setPicture(*row, v.open);
        if (opened == 0) setPicture(*row, v.close);
        if (v.maxAmount == stored(PrefsClass::NoOfExploisves, v.index)) setLabel(*row, "MAX");
        if (contentPanel) row->object().setParent(contentPanel, false);
        if (row->BuyButton) row->BuyButton->onClick = v.Buy;
        if (row->Equiped) row->Equiped->onClick = v.euipButton;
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
