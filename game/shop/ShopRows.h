// Small operations on shop rows shared by the catalogue builders and the purchases.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class SampleButtonScript;
struct ShopEquip;
struct ShopItem;
struct ShopRecord;
namespace engine {
class Object;
class Image;
class Text;
}  // namespace engine

namespace shop {

void setText(engine::Text* t, const std::string& s);
void setText(engine::Text* t, const std::string& s, int fontSize);
void tint(engine::Image* i, engine::Color c);
void setLabel(SampleButtonScript& row, const std::string& label);
void tintBuy(SampleButtonScript& row, engine::Color c);
void setPicture(SampleButtonScript& row, const engine::Sprite& s);
void showEquip(SampleButtonScript& row, bool shown);
/// Hides a picture (a coin beside something that is not a price).
void hide(engine::Image* i);
/// The locked item's hint: the level whose first win gives the item ("Free after\nlevel 4").
std::string unlockHint(const std::string& level);
/// The first picture on the object or below it.
engine::Image* firstImage(engine::Object* o);
/// The row's component, or null when the object has none.
SampleButtonScript* rowOf(engine::Object* o);
/// A locked item's row: the closed picture, no count, a grey button offering the unlock at
/// `unlockcoinText`, the hint of the level whose win gives the item, its coin tinted `coin`.
void showLocked(SampleButtonScript& row, const ShopRecord& item, engine::Color coin);
/// An opened item's row holding `count`: the open picture, a white "Buy ammo" button, the price
/// beside a coin tinted `coin`.
void showStocked(SampleButtonScript& row, const ShopItem& item, int count, engine::Color coin);
/// The end of every row's build: the picture that `opened` (0 or 1) asks for, the row under
/// `panel` (when there is one), the buy button's event.
void placeRow(SampleButtonScript& row, const ShopRecord& item, int opened, engine::Object* panel);
/// placeRow, then a weapon's or an explosive's own: "MAX" when it holds `count` == `maxAmount`,
/// the equip button's event.
void placeItemRow(SampleButtonScript& row, const ShopItem& item, int opened, int count, engine::Object* panel);
/// The equip button of a locked item (`opened` 0) is hidden; of an opened one (1), shown unless one
/// of the slots 1 to `slots` under `equipPrefix` holds the item, however many items were opened.
void showEquipUnlessEquipped(SampleButtonScript& row, int opened, const std::string& equipPrefix, int slots, int index);
/// The slot's picture shows `item` when the slot's stored value is its index.
void showIfEquipped(const ShopEquip& slot, const ShopItem& item, const std::string& equipPrefix);
/// Every slot picture shows the item stored in its slot.
template <class Slots, class Items>
void showEquipped(const Slots& slots, const Items& items, const std::string& equipPrefix) {
    for (const ShopEquip& slot : slots)
        for (const ShopItem& item : items) showIfEquipped(slot, item, equipPrefix);
}

/// The stored value of a key built from a prefix and a number.
int stored(const std::string& prefix, int n);
int stored(const std::string& key);
void store(const std::string& key, int value);

}  // namespace shop
