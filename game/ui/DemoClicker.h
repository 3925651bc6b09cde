// The demo scene's button: counts clicks in the log, the store and on screen.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
class Image;
class AudioSource;
class CameraShake;
}  // namespace engine

class DemoClicker : public engine::Component {
public:
    /// Shows "Clicks: N".
    engine::Text* label = nullptr;
    /// A bar that loses a tenth per click and fills up again after ten.
    engine::Image* bar = nullptr;
    engine::AudioSource* clickSound = nullptr;
    engine::CameraShake* shake = nullptr;
    int clicks = 0;

    /// Bound to the button: writes "Demo button clicked" and adds one to "DemoClicks" in the store (when there is one).
    void Clicked();
    static void reflect(engine::Fields<DemoClicker>& f);
};
