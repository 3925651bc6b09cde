// The desktop conveniences in the real scenes: the settings panel, Escape on panels, the logo skip,
// and the interface's sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/services/HouseAds.h"
#include "game/ui/PlayerSettings.h"

using namespace engine;

namespace {

// Loads real scenes and drives them through queued input, one frame at a time, without a window or
// sound device. The helpers name objects by path and turn a missing object into a plain result or
// a failed assertion instead of a crash.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clock, random seed, audio backend and mix are static and outlive a test, so each test
        // sets them to a known state before loading anything.
        Time::reset();
        Random::seed(4);
        Audio::setBackend(nullptr);
        Audio::setMix(1, 1);
        world.setStore(&store);
        ContentLoader::instance().attach(world);
    }
    // The settings test leaves the effects volume at 0 in the static mix, so it is raised again
    // for whatever runs next.
    void TearDown() override { Audio::setMix(1, 1); }
    void load(const std::string& scene) {
        ASSERT_TRUE(world.loadSceneNow(scene));
        world.step();
    }
    // The part before the first slash is looked up by name in the world and the rest below it.
    // "SettingsPanel/Panel/MusicValue" finds SettingsPanel and then its child "Panel/MusicValue".
    // A path without a slash gives the root itself, and a missing root gives null.
    Object* at(const std::string& path) const {
        auto slash = path.find('/');
        Object* root = world.findByName(path.substr(0, slash));
        return !root || slash == std::string::npos ? root : root->findChild(path.substr(slash + 1));
    }
    // Needs the object and all its parents to be active. A path that does not exist also counts as
    // not shown, so ask for the positive first where a mistyped path could hide.
    bool shown(const std::string& path) const {
        Object* o = at(path);
        return o && o->activeInHierarchy();
    }
    std::string textOf(const std::string& path) const {
        Object* o = at(path);
        Text* t = o ? o->get<Text>() : nullptr;
        // The fallback names the path, so a failed comparison tells which object had no text.
        return t ? t->text : "<no text at " + path + ">";
    }
    void click(const std::string& path) {
        Object* o = at(path);
        ASSERT_TRUE(o && o->get<UIRect>()) << path;
        // The press goes to a screen position and not to the object, so whatever lies on top at
        // that point receives it, as with a real pointer.
        Vec2 c = o->get<UIRect>()->screenRect().center();
        world.input().push({InputEvent::Down, c});
        // Press and release are queued together and handled in the same frame, so one click costs
        // one step.
        world.input().push({InputEvent::Up, c});
        world.step();
    }
    void key(Key k) {
        world.input().push({InputEvent::KeyPress, {}, k});
        world.step();
    }
    static NullAudio& audio() { return *Audio::null(); }
    MemoryStore store;
    World world;
    CaptureSink log;
    // Declared after log because it refers to it. Members are destroyed in reverse order, so the
    // sink is gone before the log it writes to.
    ScopedSink sink{log};
};

// Each change is checked in up to three places: the stored value, the running audio mix and the
// text on the panel.
TEST_F(DesktopTest, TheMenusSettingsPanelStoresAndAppliesEachChange) {
    load("Menu");
    EXPECT_FALSE(shown("SettingsPanel"));
    click("Canvas/SettingsButton");
    ASSERT_TRUE(shown("SettingsPanel"));
    EXPECT_EQ(textOf("SettingsPanel/Panel/MusicValue"), "100 %");
    EXPECT_FALSE(store.HasKey(PlayerSettings::MusicVolume)) << "looking changes nothing";

    click("SettingsPanel/Panel/MusicDown");
    click("SettingsPanel/Panel/MusicDown");
    EXPECT_EQ(store.GetInt(PlayerSettings::MusicVolume), 80);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0.8f);
    EXPECT_EQ(textOf("SettingsPanel/Panel/MusicValue"), "80 %");
    // A press takes off 10 points, so ten presses go from 100 to 0. The last two must leave it
    // there and not go negative.
    for (int i = 0; i < 12; ++i) click("SettingsPanel/Panel/EffectsDown");
    EXPECT_EQ(store.GetInt(PlayerSettings::EffectsVolume), 0) << "the volume stops at 0";
    EXPECT_FLOAT_EQ(Audio::effectsVolume(), 0.f);

    // The renderer button goes round through 1 and 2 back to 0, and 0 is the value shown as
    // "Automatic".
    const int kinds[] = {1, 2, 0};
    for (int k : kinds) {
        click("SettingsPanel/Panel/RendererButton");
        EXPECT_EQ(store.GetInt(PlayerSettings::Renderer), k);
    }
    EXPECT_EQ(textOf("SettingsPanel/Panel/RendererButton/Value"), "Automatic");
    click("SettingsPanel/Panel/FullscreenButton");
    // On is stored as 2, not as 1.
    EXPECT_EQ(store.GetInt(PlayerSettings::Fullscreen), 2);
    EXPECT_EQ(textOf("SettingsPanel/Panel/FullscreenButton/Value"), "On");
    click("SettingsPanel/Panel/FullscreenButton");
    EXPECT_EQ(textOf("SettingsPanel/Panel/FullscreenButton/Value"), "Off");

    click("SettingsPanel/Panel/DoneButton");
    EXPECT_FALSE(shown("SettingsPanel"));
}

TEST_F(DesktopTest, EscapeClosesTheOpenPanelBeforeTheScenesOwnEscape) {
    load("Menu");
    click("Canvas/SettingsButton");
    key(Key::Escape);
    EXPECT_FALSE(shown("SettingsPanel"));
    EXPECT_FALSE(shown("Canvas/ExitWindow")) << "the Escape that closed the panel does not open the quit dialog";
    // With no panel left open, Escape belongs to the scene again: it opens the quit dialog, and
    // the next one closes it.
    key(Key::Escape);
    EXPECT_TRUE(shown("Canvas/ExitWindow"));
    key(Key::Escape);
    EXPECT_FALSE(shown("Canvas/ExitWindow"));

    load("LevelPage");
    click("Canvas/GalleryButton");
    ASSERT_TRUE(shown("Canvas/GalleryPanel"));
    click("Canvas/GalleryPanel/Enemy0");
    // Two panels are now open, one inside the other, so the order in which Escape closes them can
    // be seen.
    ASSERT_TRUE(shown("Canvas/GalleryPanel/EnemyCardPanel"));
    key(Key::Escape);
    EXPECT_FALSE(shown("Canvas/GalleryPanel/EnemyCardPanel")) << "one Escape closes the card on top";
    EXPECT_TRUE(shown("Canvas/GalleryPanel")) << "and only the card";
    key(Key::Escape);
    EXPECT_FALSE(shown("Canvas/GalleryPanel"));
    // A scene change may need one more frame to show, so the name is checked only after an extra
    // step.
    world.step();
    EXPECT_EQ(world.sceneName(), "LevelPage") << "closing the gallery does not leave the page";
}

// The open gallery covers the level page: the page's bottom row lies under its frame, a press on any
// part of the page's buttons reaches none of them, and the gallery's own buttons sit inside its frame.
TEST_F(DesktopTest, TheOpenGalleryCoversTheLevelPageAndHoldsItsButtonsInsideItsFrame) {
    load("LevelPage");
    click("Canvas/GalleryButton");
    ASSERT_TRUE(shown("Canvas/GalleryPanel"));
    ASSERT_NE(at("Canvas/GalleryPanel/Frame"), nullptr);
    const UIRect::Rect frame = at("Canvas/GalleryPanel/Frame")->get<UIRect>()->screenRect();
    const float border = 30;  // the picture's wooden edge
    // The margin shrinks the outer rectangle on all four sides. With x 0, width 100 and a margin
    // of 30, only what lies between 30 and 70 counts as inside.
    auto inside = [](const UIRect::Rect& r, const UIRect::Rect& in, float margin) {
        return r.x >= in.x + margin && r.y >= in.y + margin && r.x + r.w <= in.x + in.w - margin &&
               r.y + r.h <= in.y + in.h - margin;
    };
    for (const char* name : {"QuickMissionButton", "GalleryButton", "ShopButton"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(inside(at(std::string("Canvas/") + name)->get<UIRect>()->screenRect(), frame, 0)) << "under the frame";
    }
    const UIRect::Rect close = at("Canvas/GalleryPanel/CloseGallery")->get<UIRect>()->screenRect();
    // Remembered before the presses, since a press that reached PreviousPage or NextPage would
    // change only this number and not the scene.
    const int page = at("Canvas/LevelScroll")->get<PagedScrollView>()->page();
    for (const char* name : {"QuickMissionButton", "GalleryButton", "ShopButton", "BackButton", "PreviousPage", "NextPage"}) {
        SCOPED_TRACE(name);
        const UIRect::Rect r = at(std::string("Canvas/") + name)->get<UIRect>()->screenRect();
        // The four corners, moved in by 2 so that they still lie on the button, and the centre. A
        // cover that leaves just an edge free would be missed by testing the centre alone.
        for (Vec2 p : {Vec2{r.x + 2, r.y + 2}, Vec2{r.x + r.w - 2, r.y + 2}, Vec2{r.x + 2, r.y + r.h - 2},
                       Vec2{r.x + r.w - 2, r.y + r.h - 2}, r.center()}) {
            // A press there would close the gallery properly and make the remaining points test
            // the bare page.
            if (close.contains(p)) continue;  // the gallery's own Close lies over it
            world.input().push({InputEvent::Down, p});
            world.input().push({InputEvent::Up, p});
            world.step();
            // The first frame handles the press, and the second lets a scene change caused by it
            // become visible.
            world.step();
            // Asserted and not merely expected, because after one press gets through the later
            // points would no longer be pressed with the gallery open.
            ASSERT_EQ(world.sceneName(), "LevelPage") << p.x << "," << p.y;
            ASSERT_TRUE(shown("Canvas/GalleryPanel")) << p.x << "," << p.y;
            ASSERT_EQ(at("Canvas/LevelScroll")->get<PagedScrollView>()->page(), page) << p.x << "," << p.y;
        }
    }
    Object* panel = at("Canvas/GalleryPanel");
    // Looks at direct children only and skips those without a Button.
    for (const auto& child : panel->children()) {
        if (!child->get<Button>()) continue;
        SCOPED_TRACE(child->name);
        EXPECT_TRUE(inside(child->get<UIRect>()->screenRect(), frame, border));
    }
    click("Canvas/GalleryPanel/CloseGallery");
    EXPECT_FALSE(shown("Canvas/GalleryPanel"));
}

// Panels opened over a scene close on Escape through their own close button; the same Escape neither
// pauses the level nor opens the menu's quit dialog.
TEST_F(DesktopTest, EscapeClosesTheOverlaysAndTheReloadBoostPanel) {
    // Says how a case opens its panel: by a click on a button in the scene, from a template, or
    // through the house ad call.
    enum class Open { Button, Achievements, HouseAd };
    struct Case {
        const char* scene;
        Open open;
        const char* panel;
    } cases[] = {
        {"Menu", Open::Achievements, "AchievementsList(Clone)"},
        {"Menu", Open::HouseAd, "HouseAd(Clone)"},
        {"Level1", Open::HouseAd, "HouseAd(Clone)"},
        {"Level1", Open::Button, "WeaponsCanvas/ReaperPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.panel);
        load(c.scene);
        // Filled only by the house ad case. It stays null for the others, which skip the check of
        // the close report below.
        std::shared_ptr<bool> adClosed;
        switch (c.open) {
            case Open::Button: click("WeaponsCanvas/ReaperBuyButton/Plus"); break;
            case Open::Achievements: Instantiate(loadTemplate("prefab/ui/AchievementsList")); break;
            case Open::HouseAd: adClosed = openHouseAdOverlay(0); break;
        }
        // The new panel gets a frame before the key arrives.
        world.step();
        ASSERT_TRUE(shown(c.panel));
        key(Key::Escape);
        world.step();
        EXPECT_FALSE(shown(c.panel));
        if (adClosed) {
            EXPECT_TRUE(*adClosed) << "the ad's close is reported, so its caller goes on";
        }
        EXPECT_EQ(Time::timeScale, 1) << "the Escape that closed the panel does not pause";
        // A path missing from the loaded scene reads as not shown, so the same checks serve the
        // menu and the level.
        EXPECT_FALSE(shown("Canvas/ExitWindow"));
        EXPECT_FALSE(shown("PanelsCanvas/PausePanel"));
    }
}

// Three states lie on top of each other here: level, pause and settings. Each Escape may undo only
// the topmost one.
TEST_F(DesktopTest, ThePausePanelOpensTheSettingsAndEscapeClosesThemWithoutResuming) {
    load("Level1");
    key(Key::Escape);
    ASSERT_TRUE(shown("PanelsCanvas/PausePanel"));
    click("PanelsCanvas/PausePanel/SettingsButton");
    ASSERT_TRUE(shown("SettingsPanel"));
    key(Key::Escape);
    EXPECT_FALSE(shown("SettingsPanel"));
    EXPECT_TRUE(shown("PanelsCanvas/PausePanel"));
    // Time must still stand still, because the pause panel is open again. Only the next Escape
    // sets it to 1.
    EXPECT_EQ(Time::timeScale, 0);
    key(Key::Escape);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(DesktopTest, TheLogoGivesWayToAPressOrAKey) {
    struct Case {
        const char* what;
        // Key::Other stands for a key without a meaning of its own, so the skip may not depend on
        // a particular one.
        InputEvent e;
    } cases[] = {{"press", {InputEvent::Down, {640, 360}}}, {"key", {InputEvent::KeyPress, {}, Key::Other}}};
    for (const Case& c : cases) {
        // The second case must start on the same clock as the first, or the time already spent
        // could count towards its logo.
        Time::reset();
        load("Logo");
        // Ten frames without input must leave the logo up. Otherwise the change to the menu below
        // would prove nothing about the input.
        for (int i = 0; i < 10; ++i) world.step();
        EXPECT_EQ(world.sceneName(), "Logo");
        world.input().push(c.e);
        world.step();
        world.step();
        EXPECT_EQ(world.sceneName(), "Menu") << c.what;
    }
}

TEST_F(DesktopTest, ClicksCoinsAndResultsSoundOnTheirOwnChannel) {
    load("Menu");
    click("Canvas/SettingsButton");
    EXPECT_EQ(audio().interfacePlaying, "click");
    EXPECT_TRUE(audio().effectPlaying.empty()) << "the battle's effect channel is left alone";
    click("SettingsPanel/Panel/DoneButton");

    // Cleared so that the next name can only come from a sound started after this point.
    audio().interfacePlaying.clear();
    // Only the stored number changes and no reward code is called. The next frame has to notice
    // the rise by itself and play the coin sound.
    store.SetInt("TotalCoins", 300);
    world.step();
    EXPECT_EQ(audio().interfacePlaying, "coin");

    click("Canvas/PlayButton");
    world.step();
    ASSERT_EQ(world.sceneName(), "LevelPage");
    EXPECT_EQ(audio().interfacePlaying, "click") << "the player of the first scene plays on in the next";
    load("Level1");
    at("PanelsCanvas/LevelCompletePanel")->SetActive(true);
    // Checked without a step, so showing the panel must start the sound at once.
    EXPECT_EQ(audio().interfacePlaying, "win");
    store.SetInt("TotalCoins", 400);
    world.step();
    EXPECT_EQ(audio().interfacePlaying, "win") << "the coins paid with a result do not cut its sting";
    at("PlayerCanvas/LevelFailedPanel")->SetActive(true);
    // A result may replace another result, although a coin sound may not.
    EXPECT_EQ(audio().interfacePlaying, "lose");
}

// A page holds 15 levels: 15 is still on page 0, 16 opens page 1, 31 page 2 and 46 page 3. The
// values 0 and 61 lie outside the levels and must fall on the first and last page.
TEST_F(DesktopTest, TheLevelPageOpensOnThePageOfTheNewestReleasedLevel) {
    struct Case {
        int released, page;
    } cases[] = {{0, 0}, {1, 0}, {15, 0}, {16, 1}, {31, 2}, {46, 3}, {60, 3}, {61, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.released);
        store.SetInt("Level", c.released);
        load("LevelPage");
        auto* scroll = at("Canvas/LevelScroll")->get<PagedScrollView>();
        EXPECT_EQ(scroll->page(), c.page);
        // Pages are 1080 apart and scroll to the negative side, so page 3 sits at -3240. Checking
        // the offset after a single frame shows that the page did not slide there.
        EXPECT_EQ(scroll->offset(), -1080.f * static_cast<float>(c.page)) << "shown at once, no glide from page 1";
        // Brings 0 up to 1 and 61 down to 60, so that a button with that number exists to look
        // for.
        const int newest = std::clamp(c.released, 1, 60);
        Object* button = world.findByName("LevelButton" + std::to_string(newest));
        ASSERT_NE(button, nullptr);
        // Ties the page number to what can be seen: the newest level's button must lie within the
        // visible scroll area.
        EXPECT_TRUE(at("Canvas/LevelScroll")->get<UIRect>()->screenRect().contains(button->get<UIRect>()->screenRect().center()));
    }
}

}  // namespace
