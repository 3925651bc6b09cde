// The level page's gift gallery: a gift shows open once the level after it is released.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

class LevelGiftEnemy : public engine::Component {
public:
    struct GiftNEnemy {
        std::string Name;
        engine::Image* img = nullptr;
        engine::Sprite close;
        engine::Sprite open;
        int index = 0;
        static void reflect(engine::Fields<GiftNEnemy>& f);
    };
    std::vector<GiftNEnemy> giftEnemy;
    void start() override;
    static void reflect(engine::Fields<LevelGiftEnemy>& f);
};
