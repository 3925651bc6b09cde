// Sound switch: stored choice, listener volume and pause, and the switch picture.
#include "game/ui/SoundButton.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Image.h"

namespace {
// Keeps the sound switch's state in the store and copies it to the audio listener and the picture.
// On creation awake fills in a choice if there is none and applies it; each TurnSound then reads
// the store again and flips it between 1 and 2. A stored value other than these two changes
// nothing in either method.
const std::string kVolume = "Volume";
constexpr int kOn = 1;
constexpr int kOff = 2;
}  // namespace

void SoundButton::show(const engine::Sprite& s) {
    if (soundImg) soundImg->sprite = s;
}

void SoundButton::awake() {
    engine::ProgressStore& store = world().store();
    // Zero is neither choice, so it counts as "not chosen yet" and becomes "on" before the value
    // is read for use.
    if (store.GetInt(kVolume) == 0) store.SetInt(kVolume, kOn);
    int v = store.GetInt(kVolume);
    // A stored "off" silences the listener but leaves it un-paused.
    if (v == kOff) {
        show(off);
        engine::Audio::setListenerVolume(0);
    } else if (v == kOn) {
        show(on);
        engine::Audio::setListenerVolume(1);
    }
}

void SoundButton::TurnSound() {
    engine::ProgressStore& store = world().store();
    int v = store.GetInt(kVolume);
    if (v == kOff) {
        engine::Audio::setListenerVolume(1);
        // Takes back the pause set when switching off; restoring the volume alone would leave the
        // listener paused.
        engine::Audio::setListenerPaused(false);
        store.SetInt(kVolume, kOn);
        show(on);
    } else if (v == kOn) {
        store.SetInt(kVolume, kOff);
        engine::Audio::setListenerVolume(0);
        engine::Audio::setListenerPaused(true);
        show(off);
    }
}

void SoundButton::reflect(engine::Fields<SoundButton>& f) {
    f.field("soundImg", &SoundButton::soundImg).field("on", &SoundButton::on).field("off", &SoundButton::off).method("TurnSound", &SoundButton::TurnSound);
}

EDGEGUARD_COMPONENT(SoundButton);
