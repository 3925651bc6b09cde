// Shop tab mark: the showing tab in full colour with its mark, the others dimmed.
#include "game/shop/ShopTabMark.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/shop/Shop.h"

void ShopTabMark::update() {
    const bool showing[3] = {Shop::we == 1, Shop::ex == 2, Shop::df == 3};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < tabs.size() && tabs[i]) tabs[i]->color = showing[i] ? engine::Color::white() : idle;
        if (i < marks.size() && marks[i]) marks[i]->SetActive(showing[i]);
    }
}

void ShopTabMark::reflect(engine::Fields<ShopTabMark>& f) { f.field("tabs", &ShopTabMark::tabs).field("marks", &ShopTabMark::marks).field("idle", &ShopTabMark::idle); }

EDGEGUARD_COMPONENT(ShopTabMark);
