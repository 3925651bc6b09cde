// Defense rows from the store: "Mounted" once opened.
#include "game/shop/createShopDefense.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/shop/SampleButtonScript.h"
#include "game/shop/ShopRows.h"
#include "game/shop/createShopExplosives.h"
#include "game/state/PrefsClass.h"

using namespace shop;

// Fills the defense rows from the store. The explosive catalogue is looked up first because the
// fill takes its coin tint from there. Each record is then matched to its row, given its name and
// price, and dressed by its stored opened flag: 1 gives the mounted look, 0 the locked one. A
// record without a row is skipped.
void createShopDefense::awake() {
    cse = world().find<createShopExplosives>();
    fillDefense();
}

void createShopDefense::fillDefense() {
    // The fallback repeats the default of myColor, so the coins keep the usual tint when there is
    // no explosive catalogue to ask.
    engine::Color coin = cse ? cse->myColor : engine::Color{1, 0.84f, 0.2f, 1};
    for (const Explosives& v : list) {
        SampleButtonScript* row = rowOf(v.Defense);
        if (!row) continue;
        setText(row->Name, v.name);
        setText(row->CoinText, std::to_string(v.coins));
        int opened = stored(PrefsClass::opnImageDefense, v.index);
        if (opened == 1) {
            setText(row->noOfWeapons, "");
            tintBuy(*row, white);
            setLabel(*row, "Mounted");
            // Replaces the price written above, so this has to come after that line.
            setText(row->CoinText, "Unlocked", 17);
            tint(row->CoinButtonImage, coin);
            tint(row->BuyButtonCoinImage, coin);
            // "Mounted" and "Unlocked" are no prices: no coins beside them.
            hide(row->CoinButtonImage);
            hide(row->BuyButtonCoinImage);
        } else if (opened == 0) {
            showLocked(*row, v, coin);
        }
        // Stands outside both branches, so a row whose flag is neither 0 nor 1 is still placed,
        // with only its name and price set.
        placeRow(*row, v, opened, contentPanel);
    }
}

void createShopDefense::reflect(engine::Fields<createShopDefense>& f) {
    f.field("SampleButton", &createShopDefense::SampleButton)
        .field("contentPanel", &createShopDefense::contentPanel)
        .field("list", &createShopDefense::list)
        .method("fillDefense", &createShopDefense::fillDefense);
}

EDGEGUARD_COMPONENT(createShopDefense);
