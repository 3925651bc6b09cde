// The main menu's buttons and its quit confirmation.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class Menu : public engine::Component {
public:
    /// The quit confirmation panel.
    engine::Object* ExitWindow = nullptr;
    /// The store page of our other games; only https addresses are opened. Empty: the address of
    /// the settings ("moreGamesUrl", empty unless a release sets it).
    std::string moreGamesUrl;
    /// The button that opens it, hidden while there is no address.
    engine::Object* moreGamesButton = nullptr;

    void start() override;
    void update() override;
    void homePage();
    void DontExit();
    void Exit();
    void MoreGameLink();
    void ToGame();
    void ToChallenge();
    void levelPage();
    void Shop();
    void ShowAchievementUI();
    static void reflect(engine::Fields<Menu>& f);

private:
    std::string moreGamesAddress() const;
};
