// The global listener, the active backend and the null backend.
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/DataPaths.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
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

std::string Audio::audioDir() { return DataPaths::get().audio; }

void NullAudio::play(const AudioSource& s) {
    if (record) played.push_back({s.clip, s.music, Time::frameCount});
    (s.music ? musicPlaying : effectPlaying) = s.clip;
}

void NullAudio::stop(const AudioSource& s) {
    std::string& slot = s.music ? musicPlaying : effectPlaying;
    if (slot == s.clip) slot.clear();
}

bool NullAudio::isPlaying(const AudioSource& s) const { return (s.music ? musicPlaying : effectPlaying) == s.clip && !s.clip.empty(); }

}  // namespace engine
