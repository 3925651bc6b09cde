// The level's sound-effect player: every effect is played by number on one audio source.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class down3 : public engine::Component {
public:
    bool muted = false;
    /// Taken from its own object when created.
    engine::AudioSource* audiosource = nullptr;
    /// Clip names indexed by effect number ("effect0" .. "effect11").
    std::vector<std::string> audioClip;
    std::string s;
    int b = 0;
    /// The player of the running scene.
    static inline down3* Instance = nullptr;

    void awake() override;
    void onDestroy() override;
    /// Plays effect `clip` from the start; a new effect cuts off the one playing.
    void soundPlay(int clip);
    static void reflect(engine::Fields<down3>& f);
};
