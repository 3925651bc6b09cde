// One level button of the level page: locked above the released level.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

class LevelManagerUnlocked : public engine::Component {
public:
    int level = 1;
    /// The lock picture over the button.
    engine::Image* image = nullptr;
    void start() override;
    void LevelLocked();
    void Levelunlocked();
    void LevelSelect(int _level);
    static void reflect(engine::Fields<LevelManagerUnlocked>& f);
};
