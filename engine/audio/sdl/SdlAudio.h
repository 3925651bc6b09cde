// The SDL2_mixer audio backend: one effect channel, one looping music channel, the listener.
#pragma once

#include <map>
#include <string>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace engine {

/// Clips are WAV files of Audio::audioDir(), loaded when first played and kept. Every source
/// that is neither music nor an interface sound plays on the one effect channel, so a new effect
/// cuts off the one playing; interface sounds share a second channel the same way; music plays on
/// its own channel and loops. The listener's volume and the player's mix (Audio::setMix) scale
/// the channels and the listener's pause holds them all. When no sound device opens this is said once and nothing is heard; a clip
/// that cannot be loaded is reported once by name.
class SdlAudio : public AudioBackend {
public:
    /// Opens the sound device (SDL's audio subsystem and the mixer).
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Whether a sound device is open.
    bool deviceOpen() const { return open_; }

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    bool isPlaying(const AudioSource& source) const override;
    void setVolume(const AudioSource& source) override;
    void setListener(float volume, bool paused) override;

    enum Channel { Effects = 0, Music = 1, Interface = 2 };
    /// The source whose clip a channel last started (null when stopped or gone).
    const AudioSource* playingOn(Channel c) const { return channels_[c].source; }
    /// The mixer volume (0..128) a channel is set to, for tests.
    int channelVolume(Channel c) const;

private:
    struct Slot {
        const AudioSource* source = nullptr;
        float volume = 1;
    };
    Mix_Chunk* chunk(const std::string& clip);
    void applyVolume(int channel);

    bool open_ = false;
    static constexpr int kChannels = 3;
    static int channelOf(const AudioSource& s);
    Slot channels_[kChannels];
    float listenerVolume_ = 1;
    bool paused_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine
