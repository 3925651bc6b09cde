// Showing the equipped weapon and explosive buttons of a level.
#include "game/shop/ShowOpenExplosives.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/state/PrefsClass.h"

namespace {

/// Looks at slots 1 .. entries - 1 of `slotPrefix`: the button is shown at the first slot holding
/// its index; every slot looked at before that hides it.
template <class Entry, class ButtonOf>
void showEquipped(engine::ProgressStore& store, const std::vector<Entry>& entries, const std::string& slotPrefix, ButtonOf button) {
    const int examined = static_cast<int>(entries.size()) - 1;
    for (const Entry& e : entries) {
        engine::Object* o = button(e);
        // With slots holding 3, 1, 2 and an entry of index 1, slot 1 hides the button, slot 2
        // shows it and slot 3 is not read. If no examined slot holds the index, the last pass
        // leaves the button hidden.
        for (int slot = 1; slot <= examined; ++slot) {
            if (store.GetInt(PrefsClass::key(slotPrefix, slot)) == e.index) {
                if (o) o->SetActive(true);
                // Leaving at the first match matters: one more pass would reach the hiding line
                // below and undo the button just shown.
                break;
            }
            if (o) o->SetActive(false);
        }
    }
}

}  // namespace

void ShowOpenExplosives::awake() { openItems(); }

// Keeps nothing between calls: each run reads the slots again, so calling it after the equip keys
// change brings the buttons up to date.
void ShowOpenExplosives::openItems() {
    engine::ProgressStore& store = world().store();
    // The two entry types name their button field differently, so each call passes a small
    // accessor and the loop stays shared.
    showEquipped(store, weapons, PrefsClass::equipWeapons, [](const weaponsShow& w) { return w.weapons; });
    showEquipped(store, explosives, PrefsClass::equipExplosives, [](const ExplosivesShow& e) { return e.Explosives; });
}

void ShowOpenExplosives::weaponsShow::reflect(engine::Fields<weaponsShow>& f) {
    f.field("weapons", &weaponsShow::weapons).field("index", &weaponsShow::index);
}

void ShowOpenExplosives::ExplosivesShow::reflect(engine::Fields<ExplosivesShow>& f) {
    f.field("Explosives", &ExplosivesShow::Explosives).field("index", &ExplosivesShow::index).field("giftSprite", &ExplosivesShow::giftSprite);
}

void ShowOpenExplosives::reflect(engine::Fields<ShowOpenExplosives>& f) {
    f.field("weapons", &ShowOpenExplosives::weapons)
        .field("explosives", &ShowOpenExplosives::explosives)
        .method("openItems", &ShowOpenExplosives::openItems);
}

EDGEGUARD_COMPONENT(ShowOpenExplosives);
