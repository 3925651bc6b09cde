// The level page: coin label, back to the menu, opening levels and the shop.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class PagedScrollView;
class Text;
}

class LevelManager : public engine::Component {
public:
    engine::Text* coinText = nullptr;
    /// The pages of level buttons, `levelsPerPage` levels a page from level 1: they open on the
    /// page of the newest released level.
    engine::PagedScrollView* levelScroll = nullptr;
    int levelsPerPage = 15;
    void start() override;
    void update() override;
    void backButton();
    void openLevel(int levelNumber);
    void Shop();
    static void reflect(engine::Fields<LevelManager>& f);
};
