// Shop tabs and coin label.
#include "game/shop/Shop.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/state/PrefsClass.h"

namespace {
void show(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

// The three tab flags are static and outlive this component, so they would still hold the last
// visit's tab; they are reset here to match the weapons panel being shown.
void Shop::awake() {
    show(Weapons, true);
    showCoins();
    we = 1;
    ex = 0;
    df = 0;
}

void Shop::update() {
    // The total is read again each frame, so coins spent elsewhere show up without anyone
    // notifying the shop.
    showCoins();
    if (world().input().keyDown(engine::Key::Escape)) Back();
}

void Shop::showCoins() {
    if (coinText) coinText->text = std::to_string(world().store().GetInt(PrefsClass::TotalCoins));
}

// The three tab methods each switch all panels and all flags together, so one tab is on at a time.
// ShopTabMark compares the flags with exactly 1, 2 and 3, so those values must change in both
// places.
void Shop::WeaponsM() {
    show(Weapons, true);
    show(explosive, false);
    show(Defense, false);
    we = 1;
    ex = 0;
    df = 0;
}

void Shop::ExplosivesM() {
    show(Weapons, false);
    show(explosive, true);
    show(Defense, false);
    we = 0;
    ex = 2;
    df = 0;
}

void Shop::DefenseM() {
    show(Weapons, false);
    show(explosive, false);
    show(Defense, true);
    we = 0;
    ex = 0;
    df = 3;
}

void Shop::Back() {
    // After a level the player goes on choosing a level; a level itself is not gone back into.
    const std::string& from = world().previousSceneName();
    // Searching backwards from position 0 can match only at the start: "Level12" gives 0, while
    // "Menu" gives npos and leads to the menu.
    const bool fromLevels = from.rfind(PrefsClass::Level, 0) == 0;  // "LevelPage", "Level0".."Level60"
    world().loadScene(fromLevels ? "LevelPage" : "Menu");
}

void Shop::reflect(engine::Fields<Shop>& f) {
    f.field("Weapons", &Shop::Weapons)
        .field("explosive", &Shop::explosive)
        .field("Defense", &Shop::Defense)
        .field("coinText", &Shop::coinText)
        .method("WeaponsM", &Shop::WeaponsM)
        .method("ExplosivesM", &Shop::ExplosivesM)
        .method("DefenseM", &Shop::DefenseM)
        .method("Back", &Shop::Back);
}

EDGEGUARD_COMPONENT(Shop);
