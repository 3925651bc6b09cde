// The level gift table of a level scene: which level awards which shop item.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

/// Holds data only; the wave spawner and the gift read it.
class openGifts : public engine::Component {
public:
    struct AllGifts {
        /// Item name shown in the congratulation text.
        std::string name;
        /// Scene that awards the gift ("Level" + number).
        std::string levelName;
        /// Level number; the flag that the gift was given is "LevelGifts" + index.
        int index = 0;
        /// Catalogue of the item: 1 weapons, 2 explosives, 3 defenses.
        int shopIndex = 0;
        /// Item index within that catalogue.
        int shopItemsIndex = 0;
        /// Gift display object (a marker).
        engine::Object* openGift = nullptr;
        /// Picture put on the opened gift.
        engine::Sprite giftSprite;
        static void reflect(engine::Fields<AllGifts>& f);
    };
    std::vector<AllGifts> allGifts;

    static void reflect(engine::Fields<openGifts>& f);
};
