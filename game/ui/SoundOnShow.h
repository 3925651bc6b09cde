// Plays an interface sound each time its object is shown (a result panel's sting).
#pragma once

#include <string>

#include "engine/core/Component.h"

class SoundOnShow : public engine::Component {
public:
    std::string clip;
    /// A sting is not cut by the coin sound of the same moment (UiSounds::play).
    bool sting = true;

    void onEnable() override;
    static void reflect(engine::Fields<SoundOnShow>& f);
};
