// Shop row helpers.
#include "game/shop/ShopRows.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/SampleButtonScript.h"
#include "game/state/PrefsClass.h"

namespace shop {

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

int stored(const std::string& prefix, int n) { return stored(PrefsClass::key(prefix, n)); }
int stored(const std::string& key) { return engine::World::get().store().GetInt(key); }
void store(const std::string& key, int value) { engine::World::get().store().SetInt(key, value); }

}  // namespace shop
