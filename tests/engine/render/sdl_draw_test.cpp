// What the SDL renderer puts on screen, read back from an offscreen software renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/ui/UiElementSupport.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Channels run from 0 to 255 but are kept as int, so that differences can go below zero in isRgb
// and sums can pass 255 in inkBox without wrapping.
struct Rgb {
    int r, g, b;
};

// Pictures of our own: one world unit square (100 SVG units), and a 200 × 50 interface strip.
void writeArt(const fs::path& dir) {
    fs::create_directories(dir);
    // The viewBox repeats the width and height, so the numbers in the body are plain SVG units
    // with no scaling: a 50 wide rectangle in a 100 wide picture covers exactly half of it.
    auto svg = [&](const char* name, int w, int h, const std::string& body) {
        std::ofstream(dir / (std::string(name) + ".svg")) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                                                          << "\" viewBox=\"0 0 " << w << " " << h << "\">" << body << "</svg>";
    };
    svg("white", 100, 100, R"(<rect width="100" height="100" fill="#ffffff"/>)");
    svg("half", 100, 100, R"(<rect width="50" height="100" fill="#ff0000"/><rect x="50" width="50" height="100" fill="#0000ff"/>)");
    svg("strip", 200, 50, R"(<rect width="200" height="50" fill="#ffffff"/>)");
    // The root element has neither a width and height nor a viewBox, so there is no size to
    // rasterise it at, although the rest of it is well-formed.
    std::ofstream(dir / "broken.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"10\" height=\"10\"/></svg>";
}

// Draws two pictures on top of each other and counts how often it was asked to, so a test can tell
// both that the hook ran and in which order the pictures landed.
struct OnGuiBars : Component {
    int calls = 0;
    float fill = 0.5f;
    void onGui() override {
        ++calls;
        Gui::DrawTexture({10, 10, 200, 20}, Sprite{"strip"});
        // At the default fill of 0.5 the green part is 100 px wide and covers x 10 to 110, which
        // leaves the white strip visible from 110 to 210.
        Gui::DrawTexture({10, 10, 200 * fill, 20}, Sprite{}, Color{0, 1, 0, 1});
    }
};

// Each test gets its own world, surface and renderer, while the art folder is written once for the
// suite. A test changes components, calls draw() and reads the pixels back with at() or inkBox().
class DrawTest : public ::testing::Test {
protected:
    // One folder per process: ctest runs the tests of this suite in parallel processes.
    static fs::path art() { return fs::temp_directory_path() / ("edgeguard_draw_test_art_" + std::to_string(getpid())); }
    static void SetUpTestSuite() { writeArt(art()); }
    static void TearDownTestSuite() { fs::remove_all(art()); }

    void SetUp() override {
        // The clock is global to the process, so time left over from an earlier test must be
        // cleared before the world is used.
        Time::reset();
        open(1280, 720);
        Object* cam = world.createObject("Main Camera");
        camera = cam->add<Camera>();
        // Black is what inkBox treats as empty, so whatever is drawn stands out against it.
        camera->background = Color::black();
    }
    void TearDown() override { close(); }
    // May be called again in the middle of a test to get another output size. The world and its
    // camera stay; only the surface, renderer and scene are replaced.
    void open(int w, int h) {
        close();
        // The format fixes the bit positions that at() relies on: red in bits 16 to 23, green in 8
        // to 15, blue in 0 to 7.
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The software renderer draws straight into the surface's memory and does not own it, so
        // close() has to free both.
        renderer = SDL_CreateSoftwareRenderer(surface);
        scene = std::make_unique<SceneRenderer>(renderer, art().string());
    }
    void close() {
        // The scene goes first because it was built on the renderer, and the renderer goes before
        // the surface it draws into. Resetting the pointers to null lets close() run repeatedly,
        // as it does at the start of every open() and again in TearDown.
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
    void draw() {
        scene->draw(world);
        // SDL may queue draw commands until they are flushed or presented, and nothing is
        // presented here. Without the flush the surface could still hold the previous picture when
        // at() reads it.
        SDL_RenderFlush(renderer);
    }
    Rgb at(int x, int y) const {
        // The pitch is the length of a row in bytes and can be more than the visible width, so it
        // is divided by the 4 bytes of a pixel to step through rows. x and y must lie inside the
        // surface.
        Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }
    // The position is in world units and the picture's name doubles as the object's name. The
    // component is returned so that a test can change it between draws and reach its object
    // through it.
    SpriteRenderer* sprite(const char* pic, Vec2 pos, int order = 0) {
        Object* o = world.createObject(pic);
        o->transform.setPosition(pos);
        auto* s = o->add<SpriteRenderer>();
        s->sprite = {pic};
        s->sortingOrder = order;
        return s;
    }
    Object* uiElement(const char* name, UIRect::Rect r, Object* parent = nullptr) {
        return makeUiElement(world, name, r, parent);
    }
    // Bounding box of the pixels that are not black inside a region: {x0, y0, x1, y1}.
    SDL_Rect inkBox(SDL_Rect region) const {
        // The box starts inside out, so the first bright pixel sets all four sides. If there is
        // none, the width and height come out zero or negative: for the whole 1280 × 720 screen
        // the width is -1 - 1280 + 1 = -1280.
        int x0 = region.x + region.w, y0 = region.y + region.h, x1 = -1, y1 = -1;
        for (int y = region.y; y < region.y + region.h; ++y)
            for (int x = region.x; x < region.x + region.w; ++x) {
                Rgb c = at(x, y);
                // The threshold drops the faint edge pixels of smoothed glyphs: (20, 20, 20) adds
                // up to 60 and does not count as ink.
                if (c.r + c.g + c.b > 60) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            }
        // Both ends are inclusive, hence the + 1: ink from x 3 to x 5 is 3 wide.
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    World world;
    Camera* camera = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
};

::testing::AssertionResult isRgb(Rgb c, int r, int g, int b) {
    // Three steps per channel absorb the rounding of blending and rasterising, where half of 255
    // may end up as 127 or 128.
    if (std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel is (" << c.r << ", " << c.g << ", " << c.b << "), expected (" << r << ", " << g << ", " << b << ")";
}

TEST_F(DrawTest, TintMultipliesAndBlackMakesASilhouette) {
    // The camera shows 32 × 18 units: 40 px a unit, world (0, 0) at the centre.
    SpriteRenderer* a = sprite("white", {0, 0});
    // Four units to the right is 640 + 4 * 40 = 800, which is also the seam between red and blue,
    // so 790 and 810 sample one half each.
    SpriteRenderer* b = sprite("half", {4, 0});
    camera->background = {0, 0, 1, 1};
    a->color = Color::black();
    b->color = Color::black();
    draw();
    EXPECT_TRUE(isRgb(at(640, 360), 0, 0, 0));
    EXPECT_TRUE(isRgb(at(800 - 10, 360), 0, 0, 0));  // both halves of the picture
    EXPECT_TRUE(isRgb(at(800 + 10, 360), 0, 0, 0));
    EXPECT_TRUE(isRgb(at(640, 300), 0, 0, 255));      // outside it the background shows
    // Half opaque red over the blue background keeps half of each: 255 * 0.5 gives about 128 red
    // and 127 blue.
    a->color = {1, 0, 0, 0.5f};
    draw();
    EXPECT_TRUE(isRgb(at(640, 360), 128, 0, 127));
}

// The picture spans x 620 to 660 with its seam at 640, so 630 and 650 read the two halves.
// Flipping and a negative scale each mirror once, and together they cancel out, as the last case
// expects.
TEST_F(DrawTest, FlipAndNegativeScaleMirrorThePicture) {
    SpriteRenderer* s = sprite("half", {0, 0});
    struct Case {
        bool flipX;
        float scaleX;
        bool redLeft;
    } cases[] = {{false, 1, true}, {true, 1, false}, {false, -1, false}, {true, -1, true}};
    for (const Case& c : cases) {
        s->flipX = c.flipX;
        s->transform().setLocalScale({c.scaleX, 1});
        draw();
        Rgb left = at(630, 360), right = at(650, 360);
        EXPECT_EQ(left.r > 200, c.redLeft) << c.flipX << " " << c.scaleX;
        EXPECT_EQ(right.b > 200, c.redLeft) << c.flipX << " " << c.scaleX;
    }
}

// Both sprites cover the same spot, and the left half of "half" is red, so the pixel at x 630
// names the one on top: white for a, red for b. Each step makes the stronger rule a tie and lets
// the next one decide.
TEST_F(DrawTest, SortingOrderThenDepthThenCreationDecideWhatIsOnTop) {
    SpriteRenderer* a = sprite("white", {0, 0}, 5);
    SpriteRenderer* b = sprite("half", {0, 0}, 0);
    draw();
    EXPECT_TRUE(isRgb(at(630, 360), 255, 255, 255)) << "higher sorting order on top, though made first";
    a->sortingOrder = 0;
    draw();
    EXPECT_TRUE(isRgb(at(630, 360), 255, 0, 0)) << "same order: the later one on top";
    b->object().transform.localZ = 1;
    draw();
    EXPECT_TRUE(isRgb(at(630, 360), 255, 255, 255)) << "same order: the farther one below";
}

TEST_F(DrawTest, CameraShakeTurnsTheView) {
    sprite("white", {5, 0});
    draw();
    EXPECT_TRUE(isRgb(at(840, 360), 255, 255, 255));
    // Turning the camera a quarter turn moves the world the other way on screen: the sprite 200 px
    // right of the centre ends up 200 px below it, at (640, 560).
    camera->transform().setLocalRotation(90);  // what CameraShake does, exaggerated
    draw();
    EXPECT_TRUE(isRgb(at(840, 360), 0, 0, 0));
    EXPECT_TRUE(isRgb(at(640, 560), 255, 255, 255));
    camera->transform().setLocalRotation(10);  // a turned sprite goes through the textured-quad path
    draw();
    // 200 px from the centre at 10 degrees is 200 * cos 10 = 197 across and 200 * sin 10 = 35
    // down, hence (837, 395).
    EXPECT_TRUE(isRgb(at(837, 395), 255, 255, 255));
}

TEST_F(DrawTest, LinesShowAndHide) {
    auto* l = world.createObject("line")->add<LineRenderer>();
    // The corner at (5, 0) joins a horizontal and a vertical segment. At 40 px a unit the width of
    // 0.5 is 20 px, so the first one covers y 350 to 370, and the middle of the second is at (5,
    // 2.5), pixel (840, 260).
    l->positions = {{-5, 0}, {5, 0}, {5, 5}};
    l->width = 0.5f;
    l->color = {1, 0, 0, 1};
    draw();
    EXPECT_TRUE(isRgb(at(640, 360), 255, 0, 0));
    EXPECT_TRUE(isRgb(at(840, 260), 255, 0, 0));  // the second segment
    EXPECT_TRUE(isRgb(at(640, 380), 0, 0, 0));    // a quarter unit away is outside the width
    l->enabled = false;
    draw();
    EXPECT_TRUE(isRgb(at(640, 360), 0, 0, 0));
}

TEST_F(DrawTest, ParticlesAreDrawnInTheirColour) {
    Object* o = world.createObject("fx");
    auto* ps = o->add<ParticleSystem>();
    ps->startColor = {0, 1, 0, 1};
    // With no speed the particles stay at the emitter, so they pile up on the centre pixel that is
    // read below.
    ps->startSpeed = 0;
    ps->startSize = 1;
    ps->rateOverTime = 60;
    for (int i = 0; i < 10; ++i) world.step();
    draw();
    EXPECT_GT(scene->stats().particles, 5);
    EXPECT_TRUE(isRgb(at(640, 360), 0, 255, 0));
}

TEST_F(DrawTest, MissingAndBrokenPicturesAreBoxesReportedOnce) {
    CaptureSink log;
    ScopedSink sink(log);
    sprite("nowhere", {0, 0});
    sprite("broken", {5, 0});
    for (int i = 0; i < 3; ++i) draw();
    // The boxes are counted per frame, so three draws still give 2. The log in contrast runs over
    // all three frames and must hold one line for each picture.
    EXPECT_EQ(scene->stats().boxes, 2);
    Rgb box = at(640, 360);
    EXPECT_GT(box.r + box.g + box.b, 100);
    ASSERT_EQ(log.lines.size(), 2u);
    // The temporary folder's name ends in the process id, so this text can only match if the
    // message names the picture under a plain art/ prefix.
    EXPECT_NE(log.lines[0].text.find("art/nowhere.svg"), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[1].text.find("art/broken.svg"), std::string::npos) << log.lines[1].text;
}

TEST_F(DrawTest, ArtIsRasterisedOncePerSizeAndUnusedRastersAreFreed) {
    SpriteRenderer* s = sprite("white", {0, 0});
    TextureCache& cache = scene->textures();
    for (int i = 0; i < 3; ++i) draw();
    EXPECT_EQ(cache.rasterisations(), 1);
    s->transform().setLocalScale({0.95f, 0.95f});  // within the same size step: drawn from the same raster
    draw();
    EXPECT_EQ(cache.rasterisations(), 1);
    s->transform().setLocalScale({3, 3});
    draw();
    EXPECT_EQ(cache.rasterisations(), 2);
    // Holds the size of the rasters for scale 1 and scale 3 together. Under the tiny budget the
    // one for scale 1 must go, while the one on screen has to stay, so the total drops but not to
    // zero.
    std::size_t both = cache.bytes();
    cache.setBudget(1);  // over budget: everything not drawn in the last frame goes
    draw();
    EXPECT_LT(cache.bytes(), both);
    EXPECT_GT(cache.bytes(), 0u);
    s->enabled = false;
    // The first draw without the sprite still follows a frame that used its raster. The second
    // follows one that did not, and by then the cache must be empty.
    draw();
    draw();
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST_F(DrawTest, FillIsClampedOnlyWhenDrawn) {
    Object* o = uiElement("bar", {100, 100, 200, 50});
    auto* img = o->add<Image>();
    img->sprite = {"strip"};
    img->filled = true;
    // The bar spans x 100 to 300: is it drawn at x 110, 190, 210 and 290?
    struct Case {
        float fill;
        bool shown[4];
    } cases[] = {{1.7f, {true, true, true, true}}, {0.5f, {true, true, false, false}}, {-0.3f, {false, false, false, false}},
                 {1.0f, {true, true, true, true}}};
    // At 0.5 the edge falls at x 200, between the samples at 190 and 210. The values 1.7 and -0.3
    // must look like 1 and 0 while the field itself keeps them.
    for (const Case& c : cases) {
        img->fillAmount = c.fill;
        draw();
        int xs[4] = {110, 190, 210, 290};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(at(xs[i], 125).g > 200, c.shown[i]) << "fill " << c.fill << " at x " << xs[i];
        EXPECT_FLOAT_EQ(img->fillAmount, c.fill) << "the value stays as the game set it";
    }
}

TEST_F(DrawTest, CanvasGroupsMultiplyTheirClampedOpacity) {
    Object* outer = uiElement("outer", {0, 0, 1280, 720});
    Object* inner = uiElement("inner", {0, 0, 1280, 720}, outer);
    Object* leaf = uiElement("leaf", {100, 100, 100, 100}, inner);
    // An image without a sprite is drawn plain white here, so over the black background its grey
    // level is the combined opacity times 255.
    leaf->add<Image>();
    auto* g1 = outer->add<CanvasGroup>();
    auto* g2 = inner->add<CanvasGroup>();
    struct Case {
        float a1, a2;
        int grey;
    } cases[] = {{1, 1, 255}, {0.5f, 1, 128}, {0.5f, 0.5f, 64}, {3, 0.5f, 128}, {-1, 1, 0}};
    // The case {3, 0.5} shows that each group is clamped before multiplying: 1 * 0.5 gives 128,
    // while clamping only the product 1.5 would give 255.
    for (const Case& c : cases) {
        g1->alpha = c.a1;
        g2->alpha = c.a2;
        draw();
        EXPECT_NEAR(at(150, 150).g, c.grey, 3) << c.a1 << " " << c.a2;
    }
}

TEST_F(DrawTest, ButtonsLookPressedAndDisabled) {
    Object* o = uiElement("button", {100, 100, 200, 80});
    o->add<Image>();
    auto* b = o->add<Button>();
    world.step();
    draw();
    int idle = at(200, 140).g;
    // A pushed event reaches the button only in the next world.step(), so each change of input is
    // followed by a step before the draw.
    world.input().push({InputEvent::Down, {200, 140}});
    world.step();
    draw();
    int held = at(200, 140).g;
    // The pointer is released before the button is disabled, so the last reading shows the
    // disabled look alone and not a mix with the pressed one.
    world.input().push({InputEvent::Up, {200, 140}});
    world.step();
    b->interactable = false;
    draw();
    int disabled = at(200, 140).g;
    EXPECT_EQ(idle, 255);
    EXPECT_LT(held, 220);
    EXPECT_LT(disabled, held);
}

TEST_F(DrawTest, TextsBreakLinesAtNewlinesAndJumpTabs) {
    Object* o = uiElement("label", {0, 0, 1280, 720});
    auto* t = o->add<Text>();
    t->alignment = TextAlign::Left;
    SDL_Rect all{0, 0, 1280, 720};
    auto ink = [&](const char* s) {
        t->text = s;
        draw();
        return inkBox(all);
    };
    // Each call redraws the same component with a new text and returns its own box. Two equal
    // lines must be as wide as one but clearly taller, and a tab must reach at least 20 px further
    // than a space.
    SDL_Rect one = ink("Ag"), two = ink("Ag\nAg"), plain = ink("A B"), tabbed = ink("A\tB");
    EXPECT_GT(one.w, 10);
    EXPECT_GT(two.h, one.h * 3 / 2);
    EXPECT_NEAR(two.w, one.w, 2);
    EXPECT_GT(tabbed.w, plain.w + 20);
    t->enabled = false;
    draw();
    EXPECT_LE(inkBox(all).w, 0) << "a disabled text draws nothing";
}

TEST_F(DrawTest, TextOutsideTheInterfaceIsDrawnInTheWorld) {
    Object* o = world.createObject("TextOnSpot");
    o->transform.setPosition({-8, 4.5f});  // design (320, 180)
    auto* t = o->add<Text>();
    t->text = "+30";
    t->fontSize = 40;
    draw();
    // The region leaves room around the expected centre (-8 * 40 + 640, 360 - 4.5 * 40) = (320,
    // 180). The vertical tolerance is wider because glyphs do not fill the height of their line
    // evenly.
    SDL_Rect ink = inkBox({200, 100, 240, 160});
    EXPECT_GT(ink.w, 30);
    EXPECT_NEAR(ink.x + ink.w / 2, 320, 4);
    EXPECT_NEAR(ink.y + ink.h / 2, 180, 12);
}

TEST_F(DrawTest, OnGuiDrawsOnlyInADrawingPass) {
    auto* bars = world.createObject("bars")->add<OnGuiBars>();
    world.step();
    EXPECT_EQ(bars->calls, 0) << "headless frames draw nothing";
    draw();
    EXPECT_EQ(bars->calls, 1);
    EXPECT_TRUE(isRgb(at(50, 20), 0, 255, 0));      // the second picture over the first
    EXPECT_TRUE(isRgb(at(150, 20), 255, 255, 255));
    EXPECT_TRUE(isRgb(at(250, 20), 0, 0, 0));
    // The painter is set only while a drawing pass runs and must be gone afterwards.
    EXPECT_EQ(Gui::painter(), nullptr);
}

TEST_F(DrawTest, ClippingParentsHideWhatIsOutside) {
    Object* view = uiElement("view", {100, 100, 200, 100});
    view->get<UIRect>()->clipChildren = true;
    // The page's position is relative to its parent, so it covers x 250 to 650 while the view ends
    // at 300. Both samples lie on the page, but only x 280 is inside the view.
    Object* page = uiElement("page", {150, 0, 400, 100}, view);  // reaches past the view's right edge
    page->add<Image>();
    draw();
    EXPECT_TRUE(isRgb(at(280, 150), 255, 255, 255));
    EXPECT_TRUE(isRgb(at(320, 150), 0, 0, 0));
}

TEST_F(DrawTest, DesignSpaceIsLetterboxedIntoTheOutput) {
    // The 720 px high design space leaves 1024 - 720 = 304 px, so each bar is 152 px high and the
    // design space starts at y 152. The blue background must not spill into the bars.
    open(1280, 1024);
    camera->background = {0, 0, 1, 1};
    Object* corner = uiElement("corner", {0, 0, 10, 10});
    corner->add<Image>();
    draw();
    EXPECT_TRUE(isRgb(at(640, 100), 0, 0, 0));      // bar
    EXPECT_TRUE(isRgb(at(640, 300), 0, 0, 255));    // design space
    EXPECT_TRUE(isRgb(at(5, 157), 255, 255, 255));  // the top-left corner of the design space
    EXPECT_TRUE(isRgb(at(5, 140), 0, 0, 0));
}

}  // namespace
