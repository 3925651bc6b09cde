// Weapon rows from the store; the first weapon is always opened and in slot 1.
#include "game/shop/createShopWeapons.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shop/SampleButtonScript.h"
#include "game/shop/ShopRows.h"
#include "game/shop/createShopExplosives.h"
#include "game/state/PrefsClass.h"

using namespace shop;

void createShopWeapons::awake() {
    cse = world().find<createShopExplosives>();
    _3EW();
    fillWeapons();
}

void createShopWeapons::_3EW() {
    for (const Equip& e : EquipArray)
        for (const Explosives& item : list)
            if (stored(PrefsClass::equipWeapons, e.index) == item.index)
                if (engine::Image* img = firstImage(e.image)) img->sprite = item.open;
}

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
            store(PrefsClass::key(PrefsClass::opnImagwWeapons, 1), 1);
            store(PrefsClass::key(PrefsClass::equipWeapons, 1), 1);
            setText(row->noOfWeapons, std::to_string(stored(PrefsClass::shotGunClip)));
            setText(row->CoinText, std::to_string(v.coins), 25);
            tint(row->BuyButtonCoinImage, coin);
            setLabel(*row, stored(PrefsClass::shotGunClip) < v.maxAmount ? "UPGRADE" : "Max");
        }
        setText(row->EquipOrNot, std::to_string(v.equipOrNot));
        int opened = stored(PrefsClass::opnImagwWeapons, v.index);
        if (v.index == 1) {
            showEquip(*row, false);
        } else if (v.index >= 2) {
            if (opened == 0) {
                showEquip(*row, false);
            } else if (opened == 1) {
                // Every opened weapon outside the slots can be equipped, however many were opened.
                bool inSlot = false;
                for (int s = 1; s <= 3; ++s) inSlot = inSlot || stored(PrefsClass::equipWeapons, s) == v.index;
                showEquip(*row, !inSlot);
            }
        }
        if (v.index != 1) {
            if (opened == 0) {
                setPicture(*row, v.close);
                setText(row->noOfWeapons, "");
                tintBuy(*row, grey);
                setLabel(*row, "Unlock Now! \n" + v.unlockcoinText);
                setText(row->CoinText, unlockHint(v.unlockonLevel));
                tint(row->CoinButtonImage, coin);
            } else if (opened == 1) {
                setPicture(*row, v.open);
                setText(row->noOfWeapons, std::to_string(stored(PrefsClass::NoOfWeapons, v.index)));
                tintBuy(*row, white);
                setLabel(*row, "Buy ammo");
                setText(row->CoinText, std::to_string(v.coins), 25);
                tint(row->BuyButtonCoinImage, coin);
            }
        }
        if (opened == 1) setPicture(*row, v.open);
        if (opened == 0) setPicture(*row, v.close);
        if (v.maxAmount == stored(PrefsClass::NoOfWeapons, v.index)) setLabel(*row, "MAX");
        if (contentPanel) row->object().setParent(contentPanel, false);
        if (row->BuyButton) row->BuyButton->onClick = v.Buy;
        if (row->Equiped) row->Equiped->onClick = v.euipButton;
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
