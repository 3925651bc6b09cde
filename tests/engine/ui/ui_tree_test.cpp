// Interface order and what a press reaches: panels over buttons, icons on buttons, clipping, groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiTree.h"
#include "tests/engine/ui/UiElementSupport.h"

using namespace engine;

namespace {

// Checks the order in which interface elements are collected and which of them a pointer press
// reaches. Tests lay out rectangles in a world; names() joins the collected nodes into one string,
// while tap() sends a press and a release through two world steps. Button listeners append to
// clicked, which keeps growing until a test clears it, so a check after a second round of taps
// needs a clear() first.
class UiTreeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::reset(); }
    Object* element(const char* name, UIRect::Rect r, Object* parent = nullptr, int order = 0) {
        return makeUiElement(world, name, r, parent, order);
    }
    Button* button(const char* name, UIRect::Rect r, Object* parent = nullptr) {
        Object* o = element(name, r, parent);
        o->add<Image>();
        auto* b = o->add<Button>();
        // The pointer is captured, not the text, so the name has to outlive the listener. The
        // callers here pass string literals.
        b->onClick.listeners.push_back([this, name] { clicked.push_back(name); });
        return b;
    }
    std::string names() {
        std::vector<UiNode> nodes;
        UiTree::collect(world, nodes);
        std::string out;
        for (const UiNode& n : nodes) out += (out.empty() ? "" : " ") + n.object->name;
        return out;
    }
    void tap(Vec2 p) {
        world.input().push({InputEvent::Down, p});
        world.step();
        world.input().push({InputEvent::Up, p});
        world.step();
    }
    World world;
    std::vector<std::string> clicked;
};

TEST_F(UiTreeTest, ParentsBeforeChildrenAndOrderLiftsWholeSubtrees) {
    Object* canvas = element("canvas", {0, 0, 1280, 720});
    // The popup is created before the HUD, yet its order of 5 moves it behind in the list. Its
    // text has order 0 but still follows its parent instead of being sorted among the canvas's
    // children.
    Object* popup = element("popup", {0, 0, 100, 100}, canvas, 5);
    element("popupText", {0, 0, 10, 10}, popup);
    element("hud", {0, 0, 100, 100}, canvas);
    Object* plain = world.createObject("group");  // no rect: passes its children through
    plain->setParent(canvas, false);
    element("inGroup", {0, 0, 10, 10}, plain);
    world.createObject("worldThing");
    EXPECT_EQ(names(), "canvas hud group inGroup popup popupText");
}

TEST_F(UiTreeTest, APanelOverAButtonTakesThePress) {
    button("hudButton", {100, 100, 200, 80});
    // Created after the button with the same order, the panel lies on top and covers (150, 120).
    // It has no button of its own, so a press it takes clicks nothing.
    Object* panel = element("panel", {0, 0, 640, 480});
    auto* img = panel->add<Image>();
    tap({150, 120});
    EXPECT_TRUE(clicked.empty());
    img->raycastTarget = false;  // a picture that lets presses through
    tap({150, 120});
    EXPECT_EQ(clicked, std::vector<std::string>{"hudButton"});
    clicked.clear();
    panel->SetActive(false);
    // The picture takes presses again, so only the panel being inactive can explain the click that
    // follows.
    img->raycastTarget = true;
    tap({150, 120});
    EXPECT_EQ(clicked, std::vector<std::string>{"hudButton"});
}

TEST_F(UiTreeTest, IconsAndLabelsOnAButtonPassThePressToIt) {
    Button* b = button("levelButton", {100, 100, 200, 80});
    // Child rectangles are relative to the parent: the lock covers 110..150 in both directions, so
    // the tap at (120, 120) is on it and the one at (250, 150) is not.
    Object* lock = element("lock", {10, 10, 40, 40}, &b->object());
    lock->add<Image>();
    Object* label = element("label", {0, 0, 200, 80}, &b->object());
    label->add<Text>()->text = "3";
    tap({120, 120});  // on the lock icon
    tap({250, 150});  // on the label only
    EXPECT_EQ(clicked, (std::vector<std::string>{"levelButton", "levelButton"}));
    clicked.clear();
    b->interactable = false;  // a locked level: the icon on it does not reach anything below either
    // This button is created later but goes underneath through order -1. It covers (120, 120), so
    // a press that fell through the locked button would show up in clicked.
    button("below", {0, 0, 640, 480})->object().get<UIRect>()->order = -1;
    tap({120, 120});
    EXPECT_TRUE(clicked.empty());
}

TEST_F(UiTreeTest, ClippedAndFadedButtonsAreNotPressed) {
    Object* view = element("view", {100, 100, 200, 100});
    view->get<UIRect>()->clipChildren = true;
    button("inside", {0, 0, 100, 100}, view);
    button("outside", {250, 0, 100, 100}, view);  // design x 350..450, beyond the view
    tap({150, 150});
    tap({400, 150});
    EXPECT_EQ(clicked, std::vector<std::string>{"inside"});
    clicked.clear();
    auto* g = view->add<CanvasGroup>();
    // An alpha of 0 blocks presses even when the group is interactable, and a group that is not
    // interactable blocks them even when visible. At 0.3 and interactable the click goes through,
    // so a partial fade alone does not block.
    struct Case {
        float alpha;
        bool interactable;
        bool clicks;
    } cases[] = {{0, true, false}, {0.3f, false, false}, {0.3f, true, true}};
    for (const Case& c : cases) {
        g->alpha = c.alpha;
        g->interactable = c.interactable;
        tap({150, 150});
        EXPECT_EQ(!clicked.empty(), c.clicks) << c.alpha << " " << c.interactable;
        clicked.clear();
    }
}

TEST_F(UiTreeTest, CancelledPressReleasesWithoutAClick) {
    Button* b = button("b", {0, 0, 100, 100});
    int released = 0;
    b->onRelease.listeners.push_back([&] { ++released; });
    world.input().push({InputEvent::Down, {50, 50}});
    world.step();
    EXPECT_TRUE(b->pressed());
    // Cancelling has to fire the release listener once. The real release that follows finds no
    // press left, so it neither clicks nor raises the count to 2.
    world.events().cancelPress(world);
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(released, 1);
    world.input().push({InputEvent::Up, {50, 50}});
    world.step();
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(released, 1);
}

}  // namespace
