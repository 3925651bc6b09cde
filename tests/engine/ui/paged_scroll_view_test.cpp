// The paged scroll view: swipes turn pages, short drags spring back, buttons and dots follow the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/ui/UiElementSupport.h"

using namespace engine;

namespace {

// A 600 × 300 view at (340, 200) with three pages, each holding one button across its middle.
class PagedScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        // The scope lives until the end of SetUp, so it covers the creation of the objects and the
        // wiring of the view's fields below.
        World::BuildScope build(world);
        Object* v = element("view", {340, 200, 600, 300});
        Object* strip = element("strip", {0, 0, 0, 0}, v);
        // Pages start with empty rectangles, and the button offsets are relative to their page. On
        // the page in view, a button at x 100..500 lies at 440..840 on screen and y 300..400,
        // around the y of 350 that the swipes and taps use.
        for (int i = 0; i < 3; ++i) {
            Object* page = element(("page" + std::to_string(i)).c_str(), {0, 0, 0, 0}, strip);
            Object* b = element(("level" + std::to_string(i)).c_str(), {100, 100, 400, 100}, page);
            b->add<Image>();
            // The index is captured by value, so each button reports its own page even after the
            // loop has ended.
            b->add<Button>()->onClick.listeners.push_back([this, i] { clicked.push_back(i); });
        }
        prev = element("prev", {200, 300, 100, 100})->add<Button>();
        next = element("next", {980, 300, 100, 100})->add<Button>();
        Object* dots = world.createObject("dots");
        // The comma keeps both actions in the loop body: the new dot is attached first, which
        // makes it the last child, and only then found through back() to get its image.
        for (int i = 0; i < 3; ++i) world.createObject("dot")->setParent(dots, false), dots->children().back()->add<Image>();
        view = v->add<PagedScrollView>();
        view->content = strip->get<UIRect>();
        view->previousButton = prev;
        view->nextButton = next;
        view->pageDots = dots;
        view->dotOn = {"ui_dot_on"};
        view->dotOff = {"ui_dot_off"};
    }
    Object* element(const char* name, UIRect::Rect r, Object* parent = nullptr) {
        return makeUiElement(world, name, r, parent);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Press at x, move by dx over 10 frames, release.
    void swipe(float x, float dx) {
        world.input().push({InputEvent::Down, {x, 350}});
        world.step();
        for (int i = 1; i <= 10; ++i) {
            // The tenth move already reaches x + dx, so the release adds no distance. With dx =
            // -200 the pointer goes 780, 760, down to 600.
            world.input().push({InputEvent::Move, {x + dx * static_cast<float>(i) / 10, 350}});
            world.step();
        }
        world.input().push({InputEvent::Up, {x + dx, 350}});
        world.step();
    }
    void tap(Vec2 p) {
        world.input().push({InputEvent::Down, p});
        world.step();
        world.input().push({InputEvent::Up, p});
        world.step();
    }
    // One character per dot, in child order: "o" for the lit sprite and "." for anything else.
    std::string dots() const {
        std::string s;
        for (Object* d : view->pageDots->children()) s += d->get<Image>()->sprite.name == "ui_dot_on" ? "o" : ".";
        return s;
    }
    World world;
    PagedScrollView* view = nullptr;
    Button *prev = nullptr, *next = nullptr;
    std::vector<int> clicked;
};

TEST_F(PagedScrollViewTest, SwipesTurnOnePageAndSnap) {
    EXPECT_EQ(view->pageCount(), 3);
    EXPECT_EQ(dots(), "o..");
    EXPECT_FALSE(prev->interactable);
    swipe(800, -200);
    // The page number changes on release; the 60 steps after it only let the strip slide to its
    // resting offset of minus 600 per page.
    EXPECT_EQ(view->page(), 1);
    steps(60);
    EXPECT_FLOAT_EQ(view->offset(), -600);
    EXPECT_EQ(dots(), ".o.");
    EXPECT_TRUE(prev->interactable);
    swipe(800, -40);  // too short: springs back
    steps(60);
    EXPECT_EQ(view->page(), 1);
    EXPECT_FLOAT_EQ(view->offset(), -600);
    // Page 1's button covers 440..840, so both the press at 500 and the release at 700 are on it.
    // Only the drag in between keeps it from being clicked.
    swipe(500, 200);
    EXPECT_EQ(view->page(), 0);
    EXPECT_TRUE(clicked.empty()) << "a swipe that starts on a level button does not click it";
}

TEST_F(PagedScrollViewTest, ButtonsTurnPagesAndStopAtTheEnds) {
    // Two taps go from page 0 to page 2; the other two land on a button that is no longer
    // interactable and must change nothing.
    for (int i = 0; i < 4; ++i) tap({1030, 350});
    EXPECT_EQ(view->page(), 2);
    EXPECT_FALSE(next->interactable);
    EXPECT_EQ(dots(), "..o");
    tap({250, 350});
    EXPECT_EQ(view->page(), 1);
}

TEST_F(PagedScrollViewTest, ATapOnAPageClicksTheButtonShownThere) {
    view->GoToPage(2);
    steps(60);
    tap({640, 350});  // the middle of the view: page 2's button
    EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST_F(PagedScrollViewTest, ScrollsWhileTheGameIsPaused) {
    // The time scale is static and outlives this world, so it is set back below.
    Time::timeScale = 0;
    swipe(800, -200);
    steps(60);
    Time::timeScale = 1;
    EXPECT_EQ(view->page(), 1);
    EXPECT_FLOAT_EQ(view->offset(), -600);
}

}  // namespace
