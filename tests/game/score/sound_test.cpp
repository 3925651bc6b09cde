// Sound switch, the music player that lives across scenes, and the numbered effects.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/level/GameMaster.h"
#include "game/ui/BGSoundScript.h"
#include "game/ui/SoundButton.h"
#include "game/ui/down3.h"

using namespace engine;

namespace {

// Runs the sound switch, the music player and the effect player against the null audio backend,
// which logs clips by name. Tests build objects or load scenes, step frames, then read the store,
// the pictures, the listener and that log. The listener and the log are reached through static
// calls and outlive a test, so SetUp resets them before each one. The stored Volume is 1 for on
// and 2 for off. A scene requested with loadScene arrives at the end of a frame and first acts in
// the next, so checks after it need two steps.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        null()->played.clear();
        null()->musicPlaying.clear();
        null()->effectPlaying.clear();
        Audio::setListenerVolume(1);
        Audio::setListenerPaused(false);
        world.setStore(&store);
    }
    static NullAudio* null() {
        NullAudio* n = Audio::null();
        EXPECT_NE(n, nullptr);
        return n;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    /// A switch with its picture, built as a scene builds it.
    SoundButton* soundSwitch() {
        // Tests read the store and the picture as soon as this returns, without a step. The scope
        // closes only on return, so the switch starts with soundImg, on and off already assigned.
        World::BuildScope build(world);
        Object* o = world.createObject("SoundButton");
        picture = o->add<Image>();
        auto* s = o->add<SoundButton>();
        s->soundImg = picture;
        s->on = Sprite{"ui_sound_on"};
        s->off = Sprite{"ui_sound_off"};
        return s;
    }
    /// Every scene load builds the scene's objects from `build`.
    template <class Build>
    void scenes(Build build) {
        // The first callback accepts any scene name, so tests can load names that have no content.
        // The builder is captured by value because the world calls it on later loads, long after
        // this function has returned.
        world.setSceneSource([](const std::string&) { return true; }, [build](World& w, const std::string& n) { build(w, n); });
    }
    // The log keeps one entry per start, so a restart of the same clip raises this count even
    // though musicPlaying would still show the same name.
    int musicStarts() const {
        int n = 0;
        for (const auto& p : Audio::null()->played) n += p.music ? 1 : 0;
        return n;
    }
    // The store is declared before the world, which holds a pointer to it, so the world is
    // destroyed first. In the same way the sink goes before the log it writes to.
    MemoryStore store;
    World world;
    Image* picture = nullptr;
    CaptureSink log;
    ScopedSink sink{log};
};

TEST_F(SoundTest, FreshStoreTurnsTheSwitchOnAndWritesOne) {
    soundSwitch();
    EXPECT_EQ(store.GetInt("Volume"), 1);
    EXPECT_EQ(picture->sprite.name, "ui_sound_on");
    EXPECT_FLOAT_EQ(Audio::listenerVolume(), 1);
}

TEST_F(SoundTest, StoredOffSilencesWithoutPausing) {
    // With 2 already stored, starting the switch only sets the volume to 0. Pausing the listener
    // belongs to a press of TurnSound, which the restart test below checks.
    store.SetInt("Volume", 2);
    soundSwitch();
    EXPECT_EQ(store.GetInt("Volume"), 2);
    EXPECT_EQ(picture->sprite.name, "ui_sound_off");
    EXPECT_FLOAT_EQ(Audio::listenerVolume(), 0);
    EXPECT_FALSE(Audio::listenerPaused());
}

TEST_F(SoundTest, UnknownStoredValueIsLeftAlone) {
    // 7 is neither on nor off, so neither the start nor a press may write anything. The volume is
    // set to 0.5 first because a stray write of 0 or 1 would then show.
    store.SetInt("Volume", 7);
    Audio::setListenerVolume(0.5f);
    SoundButton* s = soundSwitch();
    s->TurnSound();
    EXPECT_EQ(store.GetInt("Volume"), 7);
    EXPECT_TRUE(picture->sprite.empty());
    EXPECT_FLOAT_EQ(Audio::listenerVolume(), 0.5f);
}

TEST_F(SoundTest, OffRestartAndOnRestoresFullVolume) {
    SoundButton* s = soundSwitch();
    // The fresh store holds 1 after the start, so this press moves it to 2, silences the listener
    // and also pauses it.
    s->TurnSound();
    EXPECT_EQ(store.GetInt("Volume"), 2);
    EXPECT_EQ(picture->sprite.name, "ui_sound_off");
    EXPECT_FLOAT_EQ(Audio::listenerVolume(), 0);
    EXPECT_TRUE(Audio::listenerPaused());

    // A restart: a new run with the same store; the listener starts un-paused at full volume.
    Audio::setListenerVolume(1);
    Audio::setListenerPaused(false);
    // Only the store links the two worlds, so whatever the second switch knows about being off
    // must come from the saved 2.
    World second;
    second.setStore(&store);
    SoundButton* again;
    Image* pic;
    {
        World::BuildScope build(second);
        Object* o = second.createObject("SoundButton");
        pic = o->add<Image>();
        again = o->add<SoundButton>();
        again->soundImg = pic;
        again->on = Sprite{"ui_sound_on"};
        again->off = Sprite{"ui_sound_off"};
    }
    EXPECT_FLOAT_EQ(Audio::listenerVolume(), 0);
    EXPECT_EQ(pic->sprite.name, "ui_sound_off");
    // The press must undo both effects of switching off: volume back from 0 to 1, and the listener
    // not paused.
    again->TurnSound();
    EXPECT_EQ(store.GetInt("Volume"), 1);
    EXPECT_EQ(pic->sprite.name, "ui_sound_on");
    EXPECT_FLOAT_EQ(Audio::listenerVolume(), 1);
    EXPECT_FALSE(Audio::listenerPaused());
}

TEST_F(SoundTest, FirstMusicPlayerSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    ContentLoader loader(ContentLoader::defaultRoot());
    Template music = loader.templ("prefab/ui/MusicPlayer");
    // The template is captured by value and spawned on each load, so every scene brings a new
    // music player that competes with the surviving one.
    scenes([music](World& w, const std::string&) { ContentLoader::spawn(w, music); });
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    BGSoundScript* first = BGSoundScript::Instance();
    ASSERT_NE(first, nullptr);
    // A reference resolved through the world shows whether the original object is still alive;
    // comparing Instance alone would not tell that.
    ObjRef firstRef = first->object().ref();
    EXPECT_EQ(null()->musicPlaying, "music");
    EXPECT_TRUE(first->audiosource->loop);
    for (const char* scene : {"LevelPage", "Level3", "Menu"}) {
        world.loadScene(scene);
        // The first step ends with the scene loaded, the second runs its first frame. By then the
        // new copy must be gone, leaving a count of 1.
        steps(2);
        EXPECT_EQ(world.resolve(firstRef), &first->object()) << scene;
        EXPECT_EQ(BGSoundScript::Instance(), first) << scene;
        EXPECT_EQ(world.findAll<BGSoundScript>().size(), 1u) << scene;
        EXPECT_EQ(null()->musicPlaying, "music") << scene;
    }
    EXPECT_EQ(musicStarts(), 1);  // copies neither restart nor stop the music
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SoundTest, MusicVolumeFollowsTheScene) {
    scenes([](World& w, const std::string&) {
        Object* o = w.createObject("MusicPlayer");
        auto* src = o->add<AudioSource>();
        src->clip = "music";
        src->music = true;
        o->add<BGSoundScript>();
    });
    struct Case {
        const char* scene;
        // Logo leaves the volume at 0.11, so each entry up to Scene2 needs a real change from the
        // one before, and Challenge checks that a quiet scene after a quiet one stays quiet.
        // LevelPage is loud while Level1 and Level0 are quiet, so a test on the prefix Level would
        // not be enough.
        float volume;
    } cases[] = {{"Menu", 1}, {"Level1", 0.11f}, {"LevelPage", 1}, {"Level0", 0.11f}, {"Shop New", 1}, {"Scene2", 0.11f}, {"Challenge", 0.11f}};
    ASSERT_TRUE(world.loadSceneNow("Logo"));
    steps(1);
    BGSoundScript* music = BGSoundScript::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->audiosource->volume, 0.11f);
    for (const Case& c : cases) {
        world.loadScene(c.scene);
        steps(1);  // loaded at the end of this frame
        steps(1);  // the first frame of the scene sets the volume
        EXPECT_FLOAT_EQ(music->audiosource->volume, c.volume) << c.scene;
    }
}

class EffectTest : public SoundTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it clears the audio log and gives the world its store
        // before the player is built.
        SoundTest::SetUp();
        World::BuildScope build(world);
        Object* o = world.createObject("SoundEffects");
        o->add<AudioSource>();
        player = o->add<down3>();
        // Clips are numbered from 0, so the valid effect numbers are 0 to 11.
        for (int i = 0; i < 12; ++i) player->audioClip.push_back("effect" + std::to_string(i));
    }
    down3* player = nullptr;
};

TEST_F(EffectTest, TwoEffectsInOneFrameLeaveOnlyTheLastPlaying) {
    steps(1);
    ASSERT_EQ(down3::Instance, player);
    // Both calls fall in the same frame. effectPlaying holds a single name, so the second call
    // replaces effect9 with effect4, while the log keeps both in call order.
    down3::Instance->soundPlay(9);
    down3::Instance->soundPlay(4);
    EXPECT_EQ(null()->effectPlaying, "effect4");
    EXPECT_TRUE(player->audiosource->isPlaying());
    ASSERT_EQ(null()->played.size(), 2u);
    EXPECT_EQ(null()->played[0].clip, "effect9");
    EXPECT_EQ(null()->played[1].clip, "effect4");
    EXPECT_FALSE(null()->played[1].music);
}

TEST_F(EffectTest, NumbersOutsideTheClipsAreReportedAndPlayNothing) {
    player->soundPlay(3);
    // 12 equals the clip count and is the first number past the end; -1 is the last one before the
    // start. Effect 3 was started beforehand to show that a refused number does not cut off what
    // is playing.
    for (int bad : {-1, 12}) player->soundPlay(bad);
    EXPECT_EQ(null()->effectPlaying, "effect3");
    EXPECT_EQ(null()->played.size(), 1u);
    EXPECT_TRUE(log.contains("down3: no sound effect 12 (there are 12)"));
    EXPECT_EQ(log.count("down3: no sound effect -1 (there are 12)"), 1);
}

TEST_F(EffectTest, EachSceneHasItsOwnPlayer) {
    // The scene has an object of the usual name but no down3, so Instance must become null instead
    // of still pointing at the player of the scene that was left.
    scenes([](World& w, const std::string&) { w.createObject("SoundEffects")->add<AudioSource>(); });
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    EXPECT_EQ(down3::Instance, nullptr);
}

// The level's HUD fragment: score label wired to the keeper, effect player, and a switch that a click flips.
TEST_F(SoundTest, HudFragmentWiresScoreEffectsAndTheSwitch) {
    ContentLoader loader(ContentLoader::defaultRoot());
    auto recipe = loader.compileText("scenes/Level3.json", R"({"include": ["fragments/level/hud"]})", false);
    // The lambda keeps its own handle on the compiled recipe, because the world builds from it on
    // load.
    world.setSceneSource([](const std::string&) { return true; }, [recipe](World& w, const std::string&) { ContentLoader::build(w, *recipe); });
    ASSERT_TRUE(world.loadSceneNow("Level3"));
    steps(1);
    // The streamed text is evaluated only when the check fails, which is when lines[0] exists;
    // with an empty log it is never touched.
    EXPECT_TRUE(log.lines.empty()) << log.lines[0].text;

    ASSERT_NE(GameMaster::gm, nullptr);
    GameMaster::gm->SetScore(30);
    EXPECT_EQ(world.findByName("Score")->get<Text>()->text, "30");

    ASSERT_NE(down3::Instance, nullptr);
    // Asserting the count first keeps the indexing in the next loop within range.
    ASSERT_EQ(down3::Instance->audioClip.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(down3::Instance->audioClip[static_cast<std::size_t>(i)], "effect" + std::to_string(i));
    down3::Instance->soundPlay(11);
    EXPECT_EQ(null()->effectPlaying, "effect11");

    EXPECT_EQ(store.GetInt("Volume"), 1);
    Object* button = world.findByName("SoundButton");
    Vec2 at = button->get<UIRect>()->screenRect().center();
    // Down and up go into separate frames, as with a real press. Two clicks take Volume from 1 to
    // 2 and back to 1.
    auto click = [&] {
        world.input().push({InputEvent::Down, at});
        steps(1);
        world.input().push({InputEvent::Up, at});
        steps(1);
    };
    click();
    EXPECT_EQ(store.GetInt("Volume"), 2);
    EXPECT_EQ(button->get<Image>()->sprite.name, "ui_sound_off");
    EXPECT_FLOAT_EQ(Audio::listenerVolume(), 0);
    click();
    EXPECT_EQ(store.GetInt("Volume"), 1);
    EXPECT_EQ(button->get<Image>()->sprite.name, "ui_sound_on");
    EXPECT_FLOAT_EQ(Audio::listenerVolume(), 1);
}

// The game's own scenes: the start scene's music player carries on through the menus, whose copy goes.
TEST_F(SoundTest, MusicFromTheStartScenePlaysOnThroughTheMenus) {
    ContentLoader loader(ContentLoader::defaultRoot());
    loader.attach(world);
    ASSERT_TRUE(world.loadSceneNow("Logo"));
    BGSoundScript* music = BGSoundScript::Instance();
    ASSERT_NE(music, nullptr);
    steps(1);
    EXPECT_FLOAT_EQ(music->audiosource->volume, 0.11f);
    struct Case {
        const char* scene;
        float volume;
    } cases[] = {{"Menu", 1}, {"Shop New", 1}, {"Menu", 1}, {"Scene2", 0.11f}, {"Menu", 1}};
    for (const Case& c : cases) {
        world.loadScene(c.scene);
        steps(2);
        ASSERT_EQ(world.sceneName(), c.scene);
        EXPECT_EQ(BGSoundScript::Instance(), music) << c.scene;
        EXPECT_EQ(world.findAll<BGSoundScript>().size(), 1u) << c.scene;
        EXPECT_FLOAT_EQ(music->audiosource->volume, c.volume) << c.scene;
        EXPECT_EQ(null()->musicPlaying, "music") << c.scene;
    }
    // Five loads follow the start scene, yet the log holds one music start: the player is never
    // stopped and begun again.
    EXPECT_EQ(musicStarts(), 1);
    EXPECT_EQ(store.GetInt("Volume"), 1);  // the menu's switch on a fresh store
}

}  // namespace
