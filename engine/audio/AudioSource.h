// Plays a sound clip: effects on one channel, music looping.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

/// `clip` names a file of the audio folder without ".wav" ("effect3", "music").
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    /// Music plays on its own channel; everything else shares the effect channel.
    bool music = false;
    /// Interface sounds (clicks, coins, a result's sting) have a channel of their own, so that they
    /// neither cut nor are cut by the battle's effects.
    bool uiSound = false;

    /// Plays from the start; on the effect channel this cuts off whatever effect was playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    void setVolume(float v);

    void awake() override;
    void onDestroy() override;
    static void reflect(Fields<AudioSource>& f);
};

}  // namespace engine
