// Menu: scene loads, the quit panel on Escape, the 'more games' link.
#include "game/ui/Menu.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/services/PlayGameScript.h"
#include "game/services/Settings.h"
#include "game/state/PrefsClass.h"

using engine::Time;

// Runs the menu's buttons: most load a scene, while others show achievements, open an outside link
// or quit. The link's address comes from moreGamesAddress both here, where an empty one hides the
// button, and in MoreGameLink, so the two agree on it. Escape raises the quit panel, and Exit ends
// the game without asking again.
void Menu::start() {
    if (moreGamesButton && moreGamesAddress().empty()) moreGamesButton->SetActive(false);
}

// The component's own address wins; the settings are asked only when it is empty.
std::string Menu::moreGamesAddress() const { return moreGamesUrl.empty() ? Settings::get().moreGamesUrl : moreGamesUrl; }

void Menu::update() {
    if (world().input().keyDown(engine::Key::Escape)) DontExit();
}

// Only closes the quit panel and loads no scene, despite its name.
void Menu::homePage() {
    if (ExitWindow) ExitWindow->SetActive(false);
}

// Opens the quit panel, despite its name; the Escape key comes here too.
void Menu::DontExit() {
    if (ExitWindow) ExitWindow->SetActive(true);
}

void Menu::Exit() { world().quit(); }

void Menu::MoreGameLink() {
    // The address comes from the settings; anything but https is refused rather than handed on.
    const std::string url = moreGamesAddress();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It is case-sensitive, and an empty address fails it as well.
    if (url.rfind("https://", 0) != 0) {
        engine::Log::error("More games link is not an https address: '" + url + "'");
        return;
    }
    engine::openUrl(url);
}

void Menu::ToGame() {
    world().loadScene("Scene2");
    // The time scale belongs to no scene, so a 0 left by a pause would otherwise stop the new one.
    Time::timeScale = 1;
}

void Menu::ToChallenge() {
    world().loadScene("Challenge");
    Time::timeScale = 1;
}

void Menu::levelPage() { world().loadScene("LevelPage"); }
void Menu::Shop() { world().loadScene(PrefsClass::ShopNew); }
void Menu::ShowAchievementUI() { PlayGameScript::ShowAchievementsUI(); }

void Menu::reflect(engine::Fields<Menu>& f) {
    f.field("ExitWindow", &Menu::ExitWindow)
        .field("moreGamesUrl", &Menu::moreGamesUrl)
        .field("moreGamesButton", &Menu::moreGamesButton)
        .method("homePage", &Menu::homePage)
        .method("DontExit", &Menu::DontExit)
        .method("Exit", &Menu::Exit)
        .method("MoreGameLink", &Menu::MoreGameLink)
        .method("ToGame", &Menu::ToGame)
        .method("ToChallenge", &Menu::ToChallenge)
        .method("levelPage", &Menu::levelPage)
        .method("Shop", &Menu::Shop)
        .method("ShowAchievementUI", &Menu::ShowAchievementUI);
}

EDGEGUARD_COMPONENT(Menu);
