// Mixer device, clip cache and the two channels.
#include "engine/audio/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Plays clips on three fixed mixer channels, each with a slot that names the source it last
// started. Playing finds the channel from the source's flags, takes the clip from the cache, fills
// the slot, sets the volume and then starts the channel, replacing whatever ran there. Stop,
// isPlaying and setVolume act where the slot still holds that same source, so one that was cut off
// cannot disturb its successor. Without an open device the mixer is left alone.
int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// The mixer marks a paused channel with the current tick, so a pause in SDL's first millisecond would not hold.
void pause(int channel) {
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    Mix_Pause(channel);
}
}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(std::string("Sound: no sound device (") + SDL_GetError() + "); the game plays on without sound");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::error(std::string("Sound: no sound device (") + Mix_GetError() + "); the game plays on without sound");
        // The destructor returns early while open_ is false, so the subsystem started above is
        // shut down here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kChannels);
    // Volume and pause may have been set before this backend existed.
    setListener(Audio::listenerVolume(), Audio::listenerPaused());
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (clip.find("..") != std::string::npos || clip.find('/') != std::string::npos)
        Log::error("Sound: \"" + clip + "\" is not a clip name");
    else if (!(c = Mix_LoadWAV((Audio::audioDir() + "/" + clip + ".wav").c_str())))
        Log::error("Sound: cannot load " + Audio::audioDir() + "/" + clip + ".wav: " + Mix_GetError());
    // A failed load is kept as null, so the next play finds it and neither tries the file nor
    // reports it again.
    chunks_[clip] = c;
    return c;
}

int SdlAudio::channelOf(const AudioSource& s) { return s.music ? Music : s.uiSound ? Interface : Effects; }

void SdlAudio::applyVolume(int ch) {
    float mix = ch == Music ? Audio::musicVolume() : Audio::effectsVolume();
    // With source volume 0.5, listener 1 and mix 0.8 the product 0.4 times 128 is 51.2, set as 51.
    Mix_Volume(ch, mixerVolume(channels_[ch].volume * listenerVolume_ * mix));
}

int SdlAudio::channelVolume(Channel c) const { return open_ ? Mix_Volume(c, -1) : 0; }

void SdlAudio::play(const AudioSource& s) {
    if (!open_ || s.clip.empty()) return;
    Mix_Chunk* c = chunk(s.clip);
    int ch = channelOf(s);
    if (!c) {
        Mix_HaltChannel(ch);
        channels_[ch].source = nullptr;
        return;
    }
    channels_[ch] = {&s, s.volume};
    applyVolume(ch);
    if (Mix_PlayChannel(ch, c, s.music || s.loop ? -1 : 0) < 0) {
        channels_[ch].source = nullptr;
        return;
    }
    // Starting a clip clears the channel's pause, so while the listener is paused it must be put
    // back.
    if (paused_) pause(ch);
}

void SdlAudio::stop(const AudioSource& s) {
    for (int ch : {Effects, Music, Interface})
        if (channels_[ch].source == &s) {
            channels_[ch].source = nullptr;
            if (open_) Mix_HaltChannel(ch);
        }
}

bool SdlAudio::isPlaying(const AudioSource& s) const {
    int ch = channelOf(s);
    // A clip that ends by itself leaves its source in the slot, so the mixer is asked as well.
    return open_ && channels_[ch].source == &s && Mix_Playing(ch);
}

void SdlAudio::setVolume(const AudioSource& s) {
    for (int ch : {Effects, Music, Interface})
        if (channels_[ch].source == &s) {
            channels_[ch].volume = s.volume;
            if (open_) applyVolume(ch);
        }
}

void SdlAudio::setListener(float volume, bool paused) {
    listenerVolume_ = volume;
    paused_ = paused;
    if (!open_) return;
    for (int ch : {Effects, Music, Interface}) applyVolume(ch);
    if (paused)
        pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
