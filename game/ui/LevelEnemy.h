// The level page's enemy gallery: kinds revealed by the released level; starts the quick mission.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

class LevelEnemy : public engine::Component {
public:
    struct Enemy {
        std::string Name;
        int serialNo = 0;
        engine::Image* img = nullptr;
        engine::Image* capImage = nullptr;
        int index = 1;
        static void reflect(engine::Fields<Enemy>& f);
    };
    std::vector<Enemy> enemy;

    void start() override;
    void QuickPlay();
    /// Reveal levels of the kinds that wear a hat.
    static bool hasHat(int index);
    static void reflect(engine::Fields<LevelEnemy>& f);
};
