// Content fields of the level gift table.
#include "game/shop/openGifts.h"

#include "engine/content/Registry.h"

// Binds the gift table to content by name: one function lists the fields of a single gift record,
// the other exposes the whole list. A renamed string here must be renamed in the content too.
void openGifts::AllGifts::reflect(engine::Fields<AllGifts>& f) {
    f.field("name", &AllGifts::name)
        .field("levelName", &AllGifts::levelName)
        .field("index", &AllGifts::index)
        .field("shopIndex", &AllGifts::shopIndex)
        .field("shopItemsIndex", &AllGifts::shopItemsIndex)
        .field("openGift", &AllGifts::openGift)
        .field("giftSprite", &AllGifts::giftSprite);
}

void openGifts::reflect(engine::Fields<openGifts>& f) { f.field("allGifts", &openGifts::allGifts); }

EDGEGUARD_COMPONENT(openGifts);
