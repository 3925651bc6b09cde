// The global listener, the active backend and the null backend.
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/DataPaths.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Holds the one active backend, the null one until another is set and again when a null pointer is
// set, so asking for the backend yields a real object. The listener and mix setters store their
// value first and then tell the backend through setListener, which carries no mix: a backend that
// wants it reads it from Audio, as SdlAudio does.
std::unique_ptr<AudioBackend>& active() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<NullAudio>();
    return b;
}
}  // namespace

AudioBackend& Audio::backend() { return *active(); }
void Audio::setBackend(std::unique_ptr<AudioBackend> b) { active() = b ? std::move(b) : std::make_unique<NullAudio>(); }
NullAudio* Audio::null() { return dynamic_cast<NullAudio*>(active().get()); }

void Audio::setListenerVolume(float v) {
    volume_ = v;
    backend().setListener(volume_, paused_);
}

void Audio::setListenerPaused(bool p) {
    paused_ = p;
    backend().setListener(volume_, paused_);
}

void Audio::setMix(float music, float effects) {
    music_ = music;
    effects_ = effects;
    backend().setListener(volume_, paused_);
}

std::string Audio::audioDir() { return DataPaths::get().audio; }

void NullAudio::play(const AudioSource& s) {
    if (record) played.push_back({s.clip, s.music, Time::frameCount});
    slot(s) = s.clip;
}

std::string& NullAudio::slot(const AudioSource& s) { return s.music ? musicPlaying : s.uiSound ? interfacePlaying : effectPlaying; }
const std::string& NullAudio::slot(const AudioSource& s) const { return s.music ? musicPlaying : s.uiSound ? interfacePlaying : effectPlaying; }

void NullAudio::stop(const AudioSource& s) {
    std::string& playing = slot(s);
    // Stopping a source whose clip has since been cut off by another leaves the newer clip's name
    // in place.
    if (playing == s.clip) playing.clear();
}

bool NullAudio::isPlaying(const AudioSource& s) const { return slot(s) == s.clip && !s.clip.empty(); }

}  // namespace engine
