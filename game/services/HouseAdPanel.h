// The house ad shown full screen: a tip card about the game (picture, title, text) and a close button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HouseAdPanel : public engine::Component {
public:
    struct Tip {
        std::string title, text;
        engine::Sprite picture;
        static void reflect(engine::Fields<Tip>& f);
    };
    /// Unscaled seconds after which the ad closes by itself (0 = only by the button).
    double autoCloseSeconds = 4;
    std::shared_ptr<bool> closedFlag;
    /// The cards, shown in turn, one per show; where they go on the panel.
    std::vector<Tip> tips;
    engine::Text* title = nullptr;
    engine::Text* body = nullptr;
    engine::Image* picture = nullptr;

    void start() override;
    void update() override;
    void Close();
    static void reflect(engine::Fields<HouseAdPanel>& f);

    /// How many cards have been shown in this run (the next one is tips[shown % size]).
    static int shown;

private:
    double openedAt_ = 0;
};
