// The interface's sounds: a click for every button click, a coin whenever the coin balance moves,
// and the stings of a result, on a channel of their own so that no battle effect is cut.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

/// One per run: the first is kept across scene loads (so that the click of a button that loads a
/// scene is heard whole) and copies in scenes loaded later remove themselves. Its audio source
/// (its own object's when not set) plays on the interface channel.
class UiSounds : public engine::Component {
public:
    engine::AudioSource* audiosource = nullptr;
    std::string clickClip = "click";
    std::string coinClip = "coin";
    /// Seconds (unscaled) after a sting in which a coin sound would cut it and is left out.
    float stingSeconds = 1.5f;
    static inline UiSounds* Instance = nullptr;

    /// Plays `clip` on the interface channel through the run's player (nothing without one). A
    /// sting (a result's jingle) is not cut by the coin sound of the same moment.
    static void play(const std::string& clip, bool sting = false);

    void awake() override;
    void update() override;
    void onDestroy() override;
    static void reflect(engine::Fields<UiSounds>& f);

private:
    void playHere(const std::string& clip, bool sting);
    long long clicksSeen_ = 0;
    int coinsSeen_ = 0;
    double stingUntil_ = -1;
};
