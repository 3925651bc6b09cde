// The one background-music player of the run: kept across scene loads, loud in the menus.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class BGSoundScript : public engine::Component {
public:
    /// The music (its own object's audio source when not set).
    engine::AudioSource* audiosource = nullptr;
    /// The one music player; copies in scenes loaded later remove themselves.
    static inline BGSoundScript* instance = nullptr;
    static BGSoundScript* Instance() { return instance; }

    /// Volume in "Menu", "LevelPage" and the shop; everywhere else the quiet one.
    static constexpr float kMenuVolume = 1.0f;
    static constexpr float kLevelVolume = 0.11f;

    void awake() override;
    void update() override;
    void onDestroy() override;
    static void reflect(engine::Fields<BGSoundScript>& f);
};
