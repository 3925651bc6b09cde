// The audio device behind audio sources, and the global listener.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSource;

/// A backend plays clips; the null backend plays nothing and records what would have played.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(const AudioSource& source) = 0;
    virtual void stop(const AudioSource& source) = 0;
    virtual bool isPlaying(const AudioSource& source) const = 0;
    virtual void setVolume(const AudioSource& source) = 0;
    virtual void setListener(float volume, bool paused) = 0;
};

class NullAudio : public AudioBackend {
public:
    struct Played {
        std::string clip;
        bool music;
        long long frame;
    };
    std::vector<Played> played;
    /// Off: nothing goes into `played` (a long headless run would keep every play).
    bool record = true;
    /// What is playing now on the effect channel (only the latest effect), the interface channel
    /// and the music.
    std::string effectPlaying, interfacePlaying, musicPlaying;
    void play(const AudioSource& s) override;
    void stop(const AudioSource& s) override;
    bool isPlaying(const AudioSource& s) const override;
    void setVolume(const AudioSource&) override {}
    void setListener(float, bool) override {}

private:
    std::string& slot(const AudioSource& s);
    const std::string& slot(const AudioSource& s) const;
};

/// The global listener and the active backend.
class Audio {
public:
    static AudioBackend& backend();
    static void setBackend(std::unique_ptr<AudioBackend> b);
    /// The null backend when it is the active one (tests), else null.
    static NullAudio* null();

    static float listenerVolume() { return volume_; }
    static void setListenerVolume(float v);
    static bool listenerPaused() { return paused_; }
    static void setListenerPaused(bool p);
    /// The player's mix, 0..1 each, under the listener: music, and effects with interface sounds.
    static float musicVolume() { return music_; }
    static float effectsVolume() { return effects_; }
    static void setMix(float music, float effects);
    /// Folder of the WAV files (see DataPaths).
    static std::string audioDir();

private:
    static inline float volume_ = 1;
    static inline bool paused_ = false;
    static inline float music_ = 1, effects_ = 1;
};

}  // namespace engine
