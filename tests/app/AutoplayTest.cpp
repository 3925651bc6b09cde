// The bot: what it taps, switches, drags and presses, seen only through the input it queues.
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

using engine::InputEvent;
using engine::Object;
using engine::Vec2;

namespace {

// Tests the bot from outside, through small scenes of tagged enemies and named buttons. The run
// helper lets the bot act, steps the world and collects the input applied in each frame; presses
// then picks out where the pointer went down. Tests compare those points with the screen positions
// of enemies and buttons, and the bot's own counts with what was seen. The world and settings
// belong to the fixture, while each test builds its bot itself, after the scene's first objects.
class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is static and would carry over from the test before. The camera gives screen() its
        // view, and the player at (-13, -5) is the point from which the nearest enemy is measured.
        engine::Time::reset();
        world.createObject("Main Camera")->add<engine::Camera>();
        Object* player = world.createObject("Player");
        player->setTag("Player");
        player->transform.setPosition({-13, -5});
        world.setSceneName("Level1");
        // Short waits, so that runs of 60 to 100 frames are long enough for an explosive or a
        // boost to be used.
        settings.panelWait = 5;
        settings.explosiveEvery = 30;
        settings.boostEvery = 30;
    }
    Object* enemy(Vec2 at, const char* tag = "enemy") {
        Object* o = world.createObject("Enemy");
        o->setTag(tag);
        o->transform.setPosition(at);
        return o;
    }
    // Places a button by its anchor, a fraction of the screen. The label goes into a child Text,
    // where tests later write a new stock or count; without a label no child is made.
    Object* button(const char* name, Vec2 anchor, const char* label = nullptr, Object* parent = nullptr) {
        Object* o = world.createObject(name);
        if (parent) o->setParent(parent);
        auto* r = o->add<engine::UIRect>();
        r->anchor = anchor;
        r->size = {100, 60};
        o->add<engine::Button>();
        if (label) {
            Object* t = world.createObject("Text");
            t->setParent(o);
            t->add<engine::UIRect>();
            t->add<engine::Text>()->text = label;
        }
        return o;
    }
    static Vec2 centre(Object* o) { return o->get<engine::UIRect>()->screenRect().center(); }
    static Vec2 screen(Vec2 w) { return engine::worldToScreenPoint(w); }

    /// Runs n frames of bot and world; the input each frame applied.
    std::vector<std::vector<InputEvent>> run(app::Autoplay& bot, int n) {
        std::vector<std::vector<InputEvent>> out;
        for (int i = 0; i < n; ++i) {
            // The bot has to act before the step: its queued input is applied by that step and can
            // then be read as the same frame's events.
            bot.act(world);
            world.step();
            out.push_back(world.input().frameEvents());
        }
        return out;
    }
    /// The presses among the frames, in order.
    static std::vector<Vec2> presses(const std::vector<std::vector<InputEvent>>& frames) {
        std::vector<Vec2> out;
        for (auto& f : frames)
            for (auto& e : f)
                if (e.type == InputEvent::Down) out.push_back(e.screen);
        return out;
    }

    engine::World world;
    app::AutoplaySettings settings;
};

TEST_F(AutoplayTest, TapsTheEnemyNearestThePlayerThatIsOnScreenAndClearOfButtons) {
    enemy({10, 0});
    enemy({2, 3}, "enemyBird");
    enemy({-15, -5}, "Cannon");  // nearest, but outside the view
    enemy({-16.5f, -5});
    enemy({-12, -5});            // nearer still, but under a button
    // Dividing by the 1280 x 720 screen turns the enemy's screen point into an anchor, which puts
    // the button right over it.
    button("PauseButton", {(screen({-12, -5}).x) / 1280.f, screen({-12, -5}).y / 720.f});
    app::Autoplay bot(settings);
    auto frames = run(bot, 40);
    auto down = presses(frames);
    ASSERT_GE(down.size(), 3u);
    // The target is the one at (-15, -5), 2 units from the player. The enemy at (-12, -5) is only
    // 1 unit away but covered by the button, and the one at (-16.5, -5) is 3.5 units away.
    for (Vec2 p : down) EXPECT_EQ(p, screen({-15, -5}));
    EXPECT_EQ(bot.counts().taps, static_cast<int>(down.size()));
    // Each press is released at the same point in the next frame.
    for (std::size_t f = 0; f + 1 < frames.size(); ++f)
        if (!frames[f].empty() && frames[f][0].type == InputEvent::Down) {
            // The loop ends one frame early, because a press in the last frame has no following
            // frame to look at.
            ASSERT_EQ(frames[f + 1].size(), 1u);
            EXPECT_EQ(frames[f + 1][0].type, InputEvent::Up);
            EXPECT_EQ(frames[f + 1][0].screen, frames[f][0].screen);
        }
}

TEST_F(AutoplayTest, NoEnemiesNoTaps) {
    app::Autoplay bot(settings);
    EXPECT_TRUE(presses(run(bot, 60)).empty());
}

// The labels carry the stock, with or without an "x". Button 3 has the highest number and stock
// but cannot be pressed, and button 1 is empty, so button 2 is the expected choice.
TEST_F(AutoplayTest, ChangesToTheHighestOwnedGunWithStockAndBackWhenItRunsOut) {
    enemy({5, 0});
    Object* m16 = button("GunButton1", {0.1f, 0.9f}, "0");
    Object* flame = button("GunButton2", {0.2f, 0.9f}, "2x");
    Object* bow = button("GunButton3", {0.3f, 0.9f}, "15");
    bow->get<engine::Button>()->interactable = false;  // not owned
    app::Autoplay bot(settings);
    auto down = presses(run(bot, 40));
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(down[0], centre(flame));
    // Asks the event system too, to show that a press at this point really reaches the button and
    // not something above it.
    EXPECT_EQ(engine::EventSystem::buttonAt(world, down[0]), flame->get<engine::Button>());
    // One press is enough to change guns; pressing the chosen gun again in later frames would fail
    // here.
    EXPECT_EQ(std::count(down.begin(), down.end(), centre(flame)), 1);
    EXPECT_EQ(bot.counts().gunChanges, 1);

    // The flame thrower's stock is used up (the game went back to the shotgun); the M16 got stock.
    flame->getInChildren<engine::Text>()->text = "0x";
    m16->getInChildren<engine::Text>()->text = "40";
    // The same bot runs on, so it has to notice the changed labels, and its count of gun changes
    // goes from 1 to 2.
    down = presses(run(bot, 40));
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(down[0], centre(m16));
    EXPECT_EQ(bot.counts().gunChanges, 2);
}

// Three enemies stand close together and their mean is (5.5, 0), from x = (5 + 5.5 + 6) / 3 and y
// = (0 + 0.5 - 0.5) / 3. The fourth at (-2, 4) must not pull the drop point away. Button 1 has no
// stock, so the drag has to begin at button 3.
TEST_F(AutoplayTest, DragsAnOwnedExplosiveOntoTheDensestGroup) {
    enemy({5, 0});
    enemy({5.5f, 0.5f}, "enemyBird");
    enemy({6, -0.5f});
    enemy({-2, 4});
    button("ExplosiveButton1", {0.4f, 0.9f}, "0");
    Object* freeze = button("ExplosiveButton3", {0.5f, 0.9f}, "2");
    app::Autoplay bot(settings);
    auto frames = run(bot, 60);
    std::size_t start = 0;
    while (start < frames.size() && (frames[start].empty() || frames[start][0].screen != centre(freeze))) ++start;
    // A drag is a press, the move frames and a release, which is expected 11 frames after the
    // press. That leaves room for ten moves, so this 11 and the ones below must change together
    // with kDragMoveFrames.
    ASSERT_LT(start + 11, frames.size()) << "no drag from ExplosiveButton3";
    EXPECT_EQ(frames[start][0].type, InputEvent::Down);
    for (int k = 1; k <= engine::kDragMoveFrames; ++k) {
        ASSERT_EQ(frames[start + k].size(), 1u);
        EXPECT_EQ(frames[start + k][0].type, InputEvent::Move);
    }
    ASSERT_EQ(frames[start + 11].size(), 1u);
    EXPECT_EQ(frames[start + 11][0].type, InputEvent::Up);
    Vec2 drop = frames[start + 11][0].screen;
    Vec2 expected = screen({5.5f, 0});
    EXPECT_NEAR(drop.x, expected.x, 0.01f);
    EXPECT_NEAR(drop.y, expected.y, 0.01f);
    EXPECT_EQ(bot.counts().explosives, 1);
}

// The group at 12, 12.5 and 13 has its middle at 12.5, yet the drop must stop at x = 4. The group
// at 1, 1.5 and 2 lies within reach, so its middle at 1.5 is used unchanged.
TEST_F(AutoplayTest, TheStopBarrierGoesOnItsGroupButNoFurtherRightThanTheGunsReach) {
    // A barrier at the right edge would hold enemies where no tap reaches them.
    struct Case {
        float groupX, dropX;
    } cases[] = {{12, 4}, {1, 1.5f}};  // a group at 12, 12.5, 13 and one at 1, 1.5, 2
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupX);
        // Clears the group of the case before, which would otherwise compete with the new one; the
        // barrier button is kept and found by name.
        for (Object* o : world.findWithTag("enemy")) world.destroy(o);
        for (int i = 0; i < 3; ++i) enemy({c.groupX + 0.5f * i, -4});
        Object* barrier = world.findByName("ExplosiveButton6");
        if (!barrier) barrier = button("ExplosiveButton6", {0.5f, 0.9f}, "2");
        app::Autoplay bot(settings);
        auto frames = run(bot, 60);
        std::size_t start = 0;
        while (start < frames.size() && (frames[start].empty() || frames[start][0].screen != centre(barrier))) ++start;
        ASSERT_LT(start + 11, frames.size()) << "no drag from ExplosiveButton6";
        ASSERT_EQ(frames[start + 11].size(), 1u);
        Vec2 drop = frames[start + 11][0].screen;
        EXPECT_NEAR(drop.x, screen({c.dropX, -4}).x, 0.01f);
        EXPECT_NEAR(drop.y, screen({c.dropX, -4}).y, 0.01f);
    }
}

// The two enemies are about 8 units apart, so neither forms a group and the stock of 3 stays
// unused. Three more within 0.6 units then make a drop worthwhile, and it must not start from the
// empty button.
TEST_F(AutoplayTest, NoExplosiveOnALoneEnemyOrWithoutStock) {
    enemy({5, 0});
    enemy({12, 4});
    Object* empty = button("ExplosiveButton2", {0.5f, 0.9f}, "0");
    button("ExplosiveButton4", {0.6f, 0.9f}, "3");
    app::Autoplay bot(settings);
    run(bot, 100);
    EXPECT_EQ(bot.counts().explosives, 0);
    for (int i = 0; i < 3; ++i) enemy({-4 + 0.3f * i, 1});
    auto down = presses(run(bot, 100));
    EXPECT_EQ(std::count(down.begin(), down.end(), centre(empty)), 0);
    EXPECT_GE(bot.counts().explosives, 1);
}

// The same bot sees the count go from "0" to "2" and must react to the new label. Nothing here
// lowers the count after a drag, so more than one drag is allowed.
TEST_F(AutoplayTest, DragsTheReloadBoostWhileItHasACount) {
    for (int i = 0; i < 3; ++i) enemy({3 + 0.5f * i, 0});
    Object* reaper = button("ReaperButton", {0.9f, 0.9f}, "0");
    app::Autoplay bot(settings);
    auto down = presses(run(bot, 80));
    EXPECT_EQ(std::count(down.begin(), down.end(), centre(reaper)), 0);
    reaper->getInChildren<engine::Text>()->text = "2";
    down = presses(run(bot, 80));
    EXPECT_GE(std::count(down.begin(), down.end(), centre(reaper)), 1);
    EXPECT_GE(bot.counts().boosts, 1);
}

TEST_F(AutoplayTest, ResultPanelsGetTheirButtonPressedAfterAWhile) {
    struct Case {
        const char* panel;
        const char* pressed;
        const char* other;
    };
    // Both buttons exist on each panel, so the bot has to choose by the panel: the next level
    // after a win, a retry after a loss.
    for (const Case& c : {Case{"LevelCompletePanel", "NextLevelButton", "RetryButton"},
                          Case{"LevelFailedPanel", "RetryButton", "NextLevelButton"}}) {
        SCOPED_TRACE(c.panel);
        settings.shopBetweenLevels = false;
        // Gives the bot something to tap, so that the single press expected below also shows that
        // tapping stops while the panel is up.
        enemy({4, 0});
        Object* panel = world.createObject(c.panel);
        panel->SetActive(false);
        Object* pressed = button(c.pressed, {0.6f, 0.5f}, nullptr, panel);
        button(c.other, {0.4f, 0.5f}, nullptr, panel);
        app::Autoplay bot(settings);
        // Lets normal play run while the panel is hidden; these presses are thrown away and do not
        // count below.
        run(bot, 20);
        panel->SetActive(true);
        // With panelWait at 5 this is nine frames: the wait, the press and a little slack.
        auto down = presses(run(bot, settings.panelWait + 4));
        ASSERT_EQ(down.size(), 1u);  // nothing else while a result panel shows
        EXPECT_EQ(down[0], centre(pressed));
        EXPECT_EQ(bot.counts().panelPresses, 1);
        world.destroy(panel);
        world.step();
    }
}

}  // namespace
