// Level page navigation.
#include "game/ui/LevelManager.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/state/PrefsClass.h"

void LevelManager::start() {
    if (coinText) coinText->text = std::to_string(world().store().GetInt(PrefsClass::TotalCoins));
}

void LevelManager::update() {
    if (world().input().keyDown(engine::Key::Escape)) backButton();
}

void LevelManager::backButton() { world().loadScene("Menu"); }
void LevelManager::openLevel(int levelNumber) { world().loadScene(PrefsClass::key(PrefsClass::Level, levelNumber)); }
void LevelManager::Shop() { world().loadScene(PrefsClass::ShopNew); }

void LevelManager::reflect(engine::Fields<LevelManager>& f) {
    f.field("coinText", &LevelManager::coinText)
        .method("backButton", &LevelManager::backButton)
        .method("openLevel", &LevelManager::openLevel)
        .method("Shop", &LevelManager::Shop);
}

EDGEGUARD_COMPONENT(LevelManager);
