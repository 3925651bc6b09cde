// The SDL2_mixer backend on SDL's dummy sound driver: channels, listener, missing clips, no device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// A 16-bit mono 44.1 kHz tone of `seconds`.
void writeWav(const fs::path& path, double seconds) {
    // Two bytes a sample: 0.1 s makes 4410 samples and 8820 bytes of data.
    const std::uint32_t rate = 44100, n = static_cast<std::uint32_t>(seconds * rate), bytes = n * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // The size field counts what follows it: 36 bytes of remaining header plus the samples. The
    // byte rate is rate * 2 because a mono 16-bit sample takes two bytes.
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f.write("data", 4), u32(bytes);
    // The peak of 8000 stays well inside the 16-bit range, and 0.06 radians a sample at 44100 Hz
    // is a tone of about 421 Hz.
    for (std::uint32_t i = 0; i < n; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))));
}

// Environment variable set for the scope of one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer from getenv. The flag tells a
        // variable that was unset from one that was set but empty.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// Installs a fresh SdlAudio as the shared backend for each test and takes it out afterwards, while
// the two wave files are written once for the whole suite.
class SdlAudioTest : public ::testing::Test {
protected:
    // One folder per process: ctest runs the tests of this suite in parallel processes.
    static fs::path dir() { return fs::temp_directory_path() / ("edgeguard_audio_test_" + std::to_string(getpid())); }
    static void SetUpTestSuite() {
        fs::create_directories(dir());
        writeWav(dir() / "short.wav", 0.1);
        writeWav(dir() / "long.wav", 0.5);
    }
    static void TearDownTestSuite() { fs::remove_all(dir()); }
    void SetUp() override {
        Time::reset();
        auto b = std::make_unique<SdlAudio>();
        // Ownership moves to Audio on the next line, so this raw pointer is only borrowed and must
        // not be used once TearDown has replaced the backend.
        audio = b.get();
        Audio::setBackend(std::move(b));
        ASSERT_TRUE(audio->deviceOpen()) << "the dummy driver should open (SDL_AUDIODRIVER=dummy)";
    }
    void TearDown() override {
        // Volume and pause belong to the shared listener, not to the fixture, so they are put back
        // for the tests that follow.
        Audio::setListenerVolume(1);
        Audio::setListenerPaused(false);
        Audio::setBackend(nullptr);
    }
    AudioSource* source(const char* clip, bool music = false) {
        auto* s = world.createObject(clip)->add<AudioSource>();
        s->clip = clip;
        s->music = music;
        return s;
    }
    // Members are built before SetUp runs, so the clip folder and the driver are already in the
    // environment when SdlAudio is created.
    ScopedEnv env{"EDGEGUARD_AUDIO", dir().string()};
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    // Declared before the sink that refers to it, so it is destroyed after it.
    CaptureSink log;
    ScopedSink sink{log};
    World world;
    SdlAudio* audio = nullptr;
};

TEST_F(SdlAudioTest, ANewEffectCutsOffTheOnePlayingAndMusicGoesOn) {
    AudioSource* a = source("long");
    AudioSource* b = source("long");
    AudioSource* music = source("short", true);
    music->Play();
    a->Play();
    EXPECT_TRUE(a->isPlaying());
    b->Play();
    // Effects share one channel: starting b takes it over, and a stops counting as playing.
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_EQ(audio->playingOn(SdlAudio::Effects), b);
    SDL_Delay(300);  // the dummy driver plays in real time: the 0.1 s music has looped twice
    EXPECT_TRUE(music->isPlaying());
    // The 0.5 s effect is still running after the 300 ms wait, so this really stops a sounding
    // channel, and the music must not notice.
    b->Stop();
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SdlAudioTest, ListenerVolumeScalesAndPauseHoldsBothChannels) {
    AudioSource* fx = source("long");
    AudioSource* music = source("long", true);
    fx->volume = 0.5f;
    fx->Play();
    music->Play();
    Audio::setListenerVolume(0.5f);
    // The mixer's full volume is 128: source 0.5 times listener 0.5 gives 32, while music at full
    // source volume gives 64.
    EXPECT_EQ(audio->channelVolume(SdlAudio::Effects), 32);
    EXPECT_EQ(audio->channelVolume(SdlAudio::Music), 64);
    music->setVolume(0.11f);  // the music player in a level
    // 128 * 0.11 * 0.5 is 7.04, held as the whole number 7.
    EXPECT_EQ(audio->channelVolume(SdlAudio::Music), 7);
    source("short")->setVolume(0);  // a source that is not playing leaves the channel alone
    EXPECT_EQ(audio->channelVolume(SdlAudio::Effects), 32);
    Audio::setListenerPaused(true);
    EXPECT_EQ(Mix_Paused(SdlAudio::Effects), 1);
    EXPECT_EQ(Mix_Paused(SdlAudio::Music), 1);
    source("short")->Play();  // started while paused: stays held
    EXPECT_EQ(Mix_Paused(SdlAudio::Effects), 1);
    Audio::setListenerPaused(false);
    EXPECT_EQ(Mix_Paused(SdlAudio::Effects), 0);
    Audio::setListenerVolume(0);
    EXPECT_EQ(audio->channelVolume(SdlAudio::Music), 0);
}

TEST_F(SdlAudioTest, MissingClipsAreReportedOnceAndStopTheChannel) {
    // Started first so that the failed request has something to cut off.
    AudioSource* ok = source("long");
    ok->Play();
    AudioSource* missing = source("nosuchclip");
    missing->Play();
    missing->Play();
    source("../escape")->Play();
    EXPECT_FALSE(ok->isPlaying()) << "the effect channel plays what was asked last: nothing";
    EXPECT_FALSE(missing->isPlaying());
    // Four failures to find a clip are not expected here but two lines: the clip asked for twice
    // is reported once, and the name with a path in it gets a message of its own.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].text.find("nosuchclip.wav"), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[1].text.find("not a clip name"), std::string::npos) << log.lines[1].text;
}

TEST_F(SdlAudioTest, ARemovedSourceLeavesItsChannel) {
    AudioSource* fx = source("long");
    fx->Play();
    world.destroy(&fx->object());
    // The removal is carried out by the step. The channel must then forget the source, since
    // playingOn would otherwise hand out a pointer to a removed component.
    world.step();
    EXPECT_EQ(audio->playingOn(SdlAudio::Effects), nullptr);
    EXPECT_EQ(Mix_Playing(SdlAudio::Effects), 0);
}

// Stands outside the fixture, whose SetUp requires a device that opens.
TEST(SdlAudioNoDevice, SaysSoOnceAndPlaysOnSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    CaptureSink log;
    ScopedSink sink(log);
    World world;
    {
        auto b = std::make_unique<SdlAudio>();
        EXPECT_FALSE(b->deviceOpen());
        Audio::setBackend(std::move(b));
    }
    auto* s = world.createObject("fx")->add<AudioSource>();
    s->clip = "effect0";
    for (int i = 0; i < 3; ++i) s->Play();
    EXPECT_FALSE(s->isPlaying());
    Audio::setListenerVolume(0.5f);
    Audio::setListenerVolume(1);
    // One line in total, although opening failed, three plays were asked for and the volume
    // changed twice.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("no sound device"), std::string::npos) << log.lines[0].text;
    // Takes the backend out while the world and the log still exist.
    Audio::setBackend(nullptr);
}

}  // namespace
