// Interface sounds: clicks counted by the event system, coins read from the store, stings on demand.
#include "game/ui/UiSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/EventSystem.h"
#include "game/state/PrefsClass.h"

// Plays interface sounds through the one instance that awake registers and onDestroy releases. In
// each frame update compares the click count and the coin balance with those last seen and starts
// at most one sound, the coin before the click. A sting opens a time window in which coin sounds
// are left out.
void UiSounds::play(const std::string& clip, bool sting) {
    if (Instance) Instance->playHere(clip, sting);
}

void UiSounds::playHere(const std::string& clip, bool sting) {
    // With no source or no clip name the current sound goes on, and a sting opens no window.
    if (!audiosource || clip.empty()) return;
    audiosource->clip = clip;
    audiosource->Play();
    if (sting) stingUntil_ = engine::Time::unscaledTime + stingSeconds;
}

void UiSounds::awake() {
    if (!audiosource) audiosource = object().get<engine::AudioSource>();
    if (Instance && Instance != this) {
        // A later copy leaves before it touches Instance or its root; until it is gone, the check
        // in update keeps it quiet.
        world().destroy(&object());
        return;
    }
    Instance = this;
    engine::Object* root = &object();
    while (root->parent()) root = root->parent();
    root->keepOnLoad = true;
    if (audiosource) audiosource->uiSound = true;
    // Starting from the current values keeps earlier clicks and coins from sounding in the first
    // update.
    clicksSeen_ = world().events().clicks();
    coinsSeen_ = world().store().GetInt(PrefsClass::TotalCoins);
}

void UiSounds::update() {
    if (Instance != this) return;
    long long clicks = world().events().clicks();
    int coins = world().store().GetInt(PrefsClass::TotalCoins);
    if (coins != coinsSeen_ && engine::Time::unscaledTime >= stingUntil_) {
        playHere(coinClip, false);
    } else if (clicks != clicksSeen_) {
        playHere(clickClip, false);
    }
    // Stored even when nothing was played, so a coin change during a sting is dropped, not played
    // late.
    clicksSeen_ = clicks;
    coinsSeen_ = coins;
}

void UiSounds::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UiSounds::reflect(engine::Fields<UiSounds>& f) {
    f.field("audiosource", &UiSounds::audiosource)
        .field("clickClip", &UiSounds::clickClip)
        .field("coinClip", &UiSounds::coinClip)
        .field("stingSeconds", &UiSounds::stingSeconds);
}

EDGEGUARD_COMPONENT(UiSounds);
