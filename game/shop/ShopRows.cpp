// Shop row helpers.
#include "game/shop/ShopRows.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/SampleButtonScript.h"
#include "game/shop/ShopRecords.h"
#include "game/state/PrefsClass.h"

namespace shop {

// A null text is skipped, which lets rows leave out parts; the other helpers here treat missing
// parts the same way.
void setText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

void setText(engine::Text* t, const std::string& s, int fontSize) {
    if (!t) return;
    t->text = s;
    t->fontSize = fontSize;
}

void tint(engine::Image* i, engine::Color c) {
    if (i) i->color = c;
}

void hide(engine::Image* i) {
    // Switches off only the picture component and leaves its object active, unlike showEquip,
    // which deactivates the whole object.
    if (i) i->enabled = false;
}

std::string unlockHint(const std::string& level) { return "Free after\nlevel " + level; }

void setLabel(SampleButtonScript& row, const std::string& label) { setText(row.buyLabel(), label); }
void tintBuy(SampleButtonScript& row, engine::Color c) { tint(row.buyImage(), c); }

void setPicture(SampleButtonScript& row, const engine::Sprite& s) {
    if (row.image) row.image->sprite = s;
}

void showEquip(SampleButtonScript& row, bool shown) {
    if (row.equipGO) row.equipGO->SetActive(shown);
}

engine::Image* firstImage(engine::Object* o) { return o ? o->getInChildren<engine::Image>() : nullptr; }
SampleButtonScript* rowOf(engine::Object* o) { return o ? o->get<SampleButtonScript>() : nullptr; }

void showLocked(SampleButtonScript& row, const ShopRecord& item, engine::Color coin) {
    setPicture(row, item.close);
    setText(row.noOfWeapons, "");
    tintBuy(row, grey);
    // The price shown is the record's text, not its number FirstUnlockCoins, so changing that
    // number alone does not alter the label.
    setLabel(row, "Unlock Now! \n" + item.unlockcoinText);
    setText(row.CoinText, unlockHint(item.unlockonLevel));
    tint(row.CoinButtonImage, coin);
}

void showStocked(SampleButtonScript& row, const ShopItem& item, int count, engine::Color coin) {
    setPicture(row, item.open);
    setText(row.noOfWeapons, std::to_string(count));
    tintBuy(row, white);
    setLabel(row, "Buy ammo");
    // CoinText holds the two-line unlock hint while the item is locked, so both its content and
    // its font size are set here.
    setText(row.CoinText, std::to_string(item.coins), 25);
    tint(row.BuyButtonCoinImage, coin);
}

// Any `opened` value other than 0 or 1 leaves the picture as it was. A null panel leaves the row
// under its present parent.
void placeRow(SampleButtonScript& row, const ShopRecord& item, int opened, engine::Object* panel) {
    if (opened == 1) setPicture(row, item.open);
    if (opened == 0) setPicture(row, item.close);
    if (panel) row.object().setParent(panel, false);
    if (row.BuyButton) row.BuyButton->onClick = item.Buy;
}

void placeItemRow(SampleButtonScript& row, const ShopItem& item, int opened, int count, engine::Object* panel) {
    placeRow(row, item, opened, panel);
    // Overwrites whatever label the row has, so this has to run after showStocked; the other way
    // round, "Buy ammo" would replace "MAX".
    if (item.maxAmount == count) setLabel(row, "MAX");
    if (row.Equiped) row.Equiped->onClick = item.euipButton;
}

// Compares the item with what each slot holds. With slots holding 4, 100 and 2, item 2 gets its
// button hidden and item 5 gets it shown. Any `opened` value other than 0 or 1 leaves the button
// untouched.
void showEquipUnlessEquipped(SampleButtonScript& row, int opened, const std::string& equipPrefix, int slots, int index) {
    if (opened == 0) {
        showEquip(row, false);
    } else if (opened == 1) {
        bool inSlot = false;
        // Slots count from 1, as in the store keys. Once a match is found, the remaining slots are
        // no longer read.
        for (int s = 1; s <= slots; ++s) inSlot = inSlot || stored(equipPrefix, s) == index;
        showEquip(row, !inSlot);
    }
}

// Without a match the slot keeps its present picture, so running this over all items never blanks
// a slot; if two items shared an index, the later one would show.
void showIfEquipped(const ShopEquip& slot, const ShopItem& item, const std::string& equipPrefix) {
    if (stored(equipPrefix, slot.index) == item.index)
        if (engine::Image* img = firstImage(slot.image)) img->sprite = item.open;
}

int stored(const std::string& prefix, int n) { return stored(PrefsClass::key(prefix, n)); }
// Goes through the global world because these free functions have no component to ask. A key never
// set reads as 0, which the row helpers take as not opened.
int stored(const std::string& key) { return engine::World::get().store().GetInt(key); }
// Writes the value as given, replacing the old one; any limit has to be applied by the caller.
void store(const std::string& key, int value) { engine::World::get().store().SetInt(key, value); }

}  // namespace shop
