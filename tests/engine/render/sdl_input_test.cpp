// SDL events to the game's pointer and keys: one pointer for mouse and touch, letterboxed coordinates.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/sdl/SdlInput.h"

using namespace engine;

namespace {

// Coordinates are window points, before any letterboxing. A which of 0 stands for an ordinary
// mouse; SDL_TOUCH_MOUSEID marks the mouse events that SDL makes out of touches.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Unlike the mouse, SDL gives finger positions as fractions of the window from 0 to 1, so they
// take a different path to design pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

// The translator and the input live as long as one test, so a finger held in one feed() is still
// held in the next.
class SdlInputTest : public ::testing::Test {
protected:
    // A 1280 × 1024 window: the design space sits 152 px down.
    SdlInputTest() {
        space.box = Letterbox::fit(1280, 1024);
        space.windowW = 1280;
        space.windowH = 1024;
    }
    // Plays the events as if they had all arrived within one frame and returns a copy of what the
    // game would see in that frame.
    std::vector<InputEvent> feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) translator.translate(e, space, input);
        // Translated events wait in the input until a frame begins; without this call
        // frameEvents() would not show them.
        input.beginFrame();
        return input.frameEvents();
    }
    PointerSpace space;
    SdlInput translator;
    Input input;
};

// The box has scale 1 here, so only the top bar is taken off: y 512 becomes 512 - 152 = 360.
TEST_F(SdlInputTest, MouseIsThePointerInDesignPixels) {
    auto ev = feed({mouseButton(true, 640, 152 + 360), mouseMove(650, 520), mouseButton(false, 700, 152 + 700)});
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].type, InputEvent::Down);
    EXPECT_EQ(ev[0].screen, (Vec2{640, 360}));
    EXPECT_EQ(ev[1].type, InputEvent::Move);
    EXPECT_EQ(ev[2].type, InputEvent::Up);
    EXPECT_EQ(ev[2].screen, (Vec2{700, 700}));
    EXPECT_TRUE(input.pointerUp());
}

TEST_F(SdlInputTest, HighDensityWindowsMapPointsToPixels) {
    space.box = Letterbox::fit(2560, 1440);
    space.windowW = 1280;
    space.windowH = 720;
    // A point is two pixels here: 320 points are 640 output pixels, and the box's scale of 2
    // brings them back to 320 design pixels. Leaving out either step would give 640 or 160.
    space.pixelsPerPoint = 2;
    auto ev = feed({mouseButton(true, 320, 180)});
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].screen, (Vec2{320, 180}));
}

TEST_F(SdlInputTest, OtherButtonsRepeatsAndTouchMadeMouseEventsAreIgnored) {
    // SDL also reports a touch as mouse events. Taking those as well as the finger events would
    // press twice for one tap.
    auto ev = feed({mouseButton(true, 10, 200, SDL_BUTTON_RIGHT), mouseButton(true, 10, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                    mouseMove(20, 200, SDL_TOUCH_MOUSEID), key(SDLK_ESCAPE, true)});
    EXPECT_TRUE(ev.empty());
}

TEST_F(SdlInputTest, FirstFingerIsThePointerUntilItLifts) {
    // Fractions of the window: (0.5, 0.5) is the middle of the design space.
    auto ev = feed({finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.5f), finger(SDL_FINGERMOTION, 8, 0.2f, 0.5f),
                    finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), finger(SDL_FINGERUP, 8, 0.2f, 0.5f), mouseButton(true, 5, 300),
                    finger(SDL_FINGERUP, 7, 0.25f, 0.5f)});
    // Of seven events only those of finger 7 count; the second finger and the mouse click are
    // dropped while it is down. Its move to (0.25, 0.5) is 320 across and 512 - 152 = 360 down.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].type, InputEvent::Down);
    EXPECT_EQ(ev[0].screen, (Vec2{640, 360}));
    EXPECT_EQ(ev[1].type, InputEvent::Move);
    EXPECT_EQ(ev[1].screen, (Vec2{320, 360}));
    EXPECT_EQ(ev[2].type, InputEvent::Up);
    // Once it lifted, the next finger takes over.
    ev = feed({finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f)});
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].type, InputEvent::Down);
}

TEST_F(SdlInputTest, KeysAndWindowActions) {
    struct Case {
        SDL_Event e;
        SdlInput::Action action;
        bool escape;
    } cases[] = {
        {key(SDLK_ESCAPE), SdlInput::Action::None, true},
        {key(SDLK_AC_BACK), SdlInput::Action::None, true},
        {key(SDLK_F11), SdlInput::Action::ToggleFullscreen, false},
        {key(SDLK_F11, true), SdlInput::Action::None, false},
        {key(SDLK_a), SdlInput::Action::None, false},
        {SDL_Event{SDL_QUIT}, SdlInput::Action::Quit, false},
    };
    // The cases share one input without any key-up events between them, so the rows after the two
    // Escape keys also check that keyDown lasts for a single frame. AC_BACK is the back key of
    // Android and acts as Escape.
    for (const Case& c : cases) {
        EXPECT_EQ(translator.translate(c.e, space, input), c.action) << c.e.type;
        input.beginFrame();
        EXPECT_EQ(input.keyDown(Key::Escape), c.escape) << c.e.type;
    }
}

}  // namespace
