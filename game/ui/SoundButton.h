// The sound switch: on or off, remembered in the store under "Volume" (1 on, 2 off).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

class SoundButton : public engine::Component {
public:
    /// The switch's picture.
    engine::Image* soundImg = nullptr;
    engine::Sprite on;
    engine::Sprite off;

    /// Shows the stored choice and sets the listener volume from it (a fresh store becomes "on").
    void awake() override;
    /// Flips the stored choice; bound to the switch button.
    void TurnSound();
    static void reflect(engine::Fields<SoundButton>& f);

private:
    void show(const engine::Sprite& s);
};
