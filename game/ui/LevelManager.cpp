// Level page navigation.
#include "game/ui/LevelManager.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "game/state/PrefsClass.h"

// Fills the coin label and turns to the right page from the store at start; after that the buttons
// and Escape lead to scene loads. The label is not refreshed while the page is up.
void LevelManager::start() {
    engine::ProgressStore& store = world().store();
    if (coinText) coinText->text = std::to_string(store.GetInt(PrefsClass::TotalCoins));
    // The page holding the newest released level (the last page once the campaign is through).
    if (levelScroll && levelsPerPage > 0) levelScroll->ShowPage((std::max(store.GetInt(PrefsClass::Level), 1) - 1) / levelsPerPage);
}

void LevelManager::update() {
    // A shown EscapeCloses panel uses the key up first, so that press does not also leave the
    // page.
    if (world().input().keyDown(engine::Key::Escape)) backButton();
}

void LevelManager::backButton() { world().loadScene("Menu"); }
void LevelManager::openLevel(int levelNumber) { world().loadScene(PrefsClass::key(PrefsClass::Level, levelNumber)); }
void LevelManager::Shop() { world().loadScene(PrefsClass::ShopNew); }

void LevelManager::reflect(engine::Fields<LevelManager>& f) {
    f.field("coinText", &LevelManager::coinText)
        .field("levelScroll", &LevelManager::levelScroll)
        .field("levelsPerPage", &LevelManager::levelsPerPage)
        .method("backButton", &LevelManager::backButton)
        .method("openLevel", &LevelManager::openLevel)
        .method("Shop", &LevelManager::Shop);
}

EDGEGUARD_COMPONENT(LevelManager);
