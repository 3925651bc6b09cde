// Fields shared by the item records of the shop catalogues, and the equip-slot entry.
#pragma once

#include <string>

#include "engine/content/Registry.h"
#include "engine/render/Sprite.h"

namespace engine {
class Object;
}

/// What the records of all three catalogues have: the item, its prices and pictures, how it is
/// unlocked and the buy button's event.
struct ShopRecord {
    std::string name;
    int index = 0;
    int coins = 0;
    engine::Sprite close;
    engine::Sprite open;
    std::string unlockonEpisode;
    std::string unlockonLevel;
    std::string unlockcoinText;
    int FirstUnlockCoins = 0;
    engine::EventCalls Buy;

    template <class R>
    static engine::Fields<R>& reflectRecord(engine::Fields<R>& f) {
        return f.field("name", &R::name)
            .field("index", &R::index)
            .field("coins", &R::coins)
            .field("close", &R::close)
            .field("open", &R::open)
            .field("unlockonEpisode", &R::unlockonEpisode)
            .field("unlockonLevel", &R::unlockonLevel)
            .field("unlockcoinText", &R::unlockcoinText)
            .field("FirstUnlockCoins", &R::FirstUnlockCoins)
            .field("Buy", &R::Buy);
    }
};

/// What a weapon and an explosive record add: a stock and an equip number; `row` is the record's
/// row object (called `Weapons` in the weapon record and `ExplosivesGo` in the explosive record).
struct ShopItem : ShopRecord {
    int equipOrNot = 0;
    int amountIncrement = 0;
    int maxAmount = 0;
    engine::Object* row = nullptr;
    engine::EventCalls euipButton;

    /// Lists the fields; `rowField` names the row field of the concrete record.
    template <class R>
    static void reflectItem(engine::Fields<R>& f, const char* rowField) {
        reflectRecord(f);
        f.field("equipOrNot", &R::equipOrNot)
            .field("amountIncrement", &R::amountIncrement)
            .field("maxAmount", &R::maxAmount)
            .field(rowField, &R::row)
            .field("euipButton", &R::euipButton);
    }
};

/// An equip slot's picture object and its slot number.
struct ShopEquip {
    engine::Object* image = nullptr;
    int index = 0;
    template <class R>
    static void reflectEquip(engine::Fields<R>& f) {
        f.field("image", &R::image).field("index", &R::index);
    }
};

namespace shop {
inline const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
inline const engine::Color white{1, 1, 1, 1};
}  // namespace shop
