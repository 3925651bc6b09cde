// Stand-in until the score branch lands: the level's numbered sound effects.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class down3 : public engine::Component {
public:
    engine::AudioSource* audiosource = nullptr;
    std::vector<std::string> audioClip;
    static inline down3* Instance = nullptr;

    void awake() override {
        audiosource = object().get<engine::AudioSource>();
        Instance = this;
    }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void soundPlay(int clip) {
        if (!audiosource || clip < 0 || clip >= static_cast<int>(audioClip.size())) return;
        audiosource->clip = audioClip[static_cast<std::size_t>(clip)];
        audiosource->Play();
    }
};
