// The level page: coin label, back to the menu, opening levels and the shop.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class LevelManager : public engine::Component {
public:
    engine::Text* coinText = nullptr;
    void start() override;
    void update() override;
    void backButton();
    void openLevel(int levelNumber);
    void Shop();
    static void reflect(engine::Fields<LevelManager>& f);
};
