// Audio sources forward to the active audio backend.
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/content/Registry.h"

namespace engine {

// Hands sources to the active backend, which reads clip, volume and channel flags from them;
// setVolume therefore stores the new value before calling it.
void AudioSource::Play() { Audio::backend().play(*this); }
void AudioSource::Stop() { Audio::backend().stop(*this); }
bool AudioSource::isPlaying() const { return Audio::backend().isPlaying(*this); }

void AudioSource::setVolume(float v) {
    volume = v;
    Audio::backend().setVolume(*this);
}

void AudioSource::awake() {
    if (playOnAwake && !clip.empty()) Play();
}

// A backend may keep this source's address while it plays, as SdlAudio does, so it must let go
// before the source is gone.
void AudioSource::onDestroy() { Audio::backend().stop(*this); }

void AudioSource::reflect(Fields<AudioSource>& f) {
    f.field("clip", &AudioSource::clip).field("volume", &AudioSource::volume).field("loop", &AudioSource::loop).field("playOnAwake", &AudioSource::playOnAwake).field("music", &AudioSource::music).field("uiSound", &AudioSource::uiSound);
}

EDGEGUARD_COMPONENT(AudioSource);

}  // namespace engine
