// Draw cost of a busy frame with SDL's software renderer at 1280 × 720: 500 sprites, 200 particles, a full HUD.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// A fixed sequence, so every run draws the same frame.
struct Lcg {
    // A fixed starting state; each Lcg built begins the same sequence again.
    unsigned s = 12345;
    float next() {
        // Relies on unsigned arithmetic wrapping on overflow; a signed state would make that
        // undefined.
        s = s * 1664525u + 1013904223u;
        // Drops the low 8 bits, so 24 remain, which a float holds exactly. The result runs from 0
        // up to 16777215/16777216, never 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    // Maps a draw linearly onto the interval: range(-16, 16) with a draw of 0.75 gives 8.
    float range(float a, float b) { return a + (b - a) * next(); }
};

// Anchor and pivot get the same value, which is why elements at the right or bottom edge take
// negative offsets, such as {-24, -24} for the first explosive button. A null parent leaves the
// object at the root, as for the canvas.
Object* ui(World& w, Object* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object* o = w.createObject(name);
    if (parent) o->setParent(parent, false);
    auto* r = o->add<UIRect>();
    r->anchor = r->pivot = anchor;
    r->position = pos;
    r->size = size;
    return o;
}

void image(Object* o, const char* sprite) { o->add<Image>()->sprite = {sprite}; }

// Each label is bold, so only the text and font size vary between callers.
void label(Object* o, const std::string& text, int size) {
    auto* t = o->add<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
}

// The level's HUD as the game lays it out: bars, clip and life rows, gun and explosive buttons, labels.
void buildHud(World& w) {
    // The root of the HUD has the size of the surface that Frame creates; change both together.
    Object* canvas = ui(w, nullptr, "Canvas", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    Object* health = ui(w, canvas, "HealthBar", {0, 0}, {24, 24}, {300, 30});
    image(health, "ui_bar_bg");
    Object* fill = ui(w, health, "Fill", {0, 0}, {0, 0}, {300, 30});
    image(fill, "ui_bar_fill");
    // Only the health bar is marked as partly filled; the enemy bar's fill keeps the defaults of
    // Image.
    fill->get<Image>()->filled = true;
    fill->get<Image>()->fillAmount = 0.7f;
    Object* spawn = ui(w, canvas, "EnemyBar", {0.5f, 0}, {0, 24}, {300, 30});
    image(spawn, "ui_bar_bg");
    image(ui(w, spawn, "Fill", {0, 0}, {0, 0}, {300, 30}), "ui_bar_fill");
    // Clips are 24 wide and 26 apart, so the last starts at 24 + 26 × 19 = 518. The first 14 show
    // a loaded clip and the other 6 an empty one, so both pictures are drawn.
    for (int i = 0; i < 20; ++i) image(ui(w, canvas, "Clip", {0, 0}, {24.f + 26.f * static_cast<float>(i), 70}, {24, 40}), i < 14 ? "ui_clip_m16" : "ui_clip_empty");
    for (int i = 0; i < 3; ++i) image(ui(w, canvas, "Life", {0, 0}, {24.f + 44.f * static_cast<float>(i), 120}, {40, 40}), "ui_life");
    const char* guns[] = {"ui_icon_gun0", "ui_icon_gun1", "ui_icon_gun2", "ui_icon_gun3"};
    for (int i = 0; i < 4; ++i) {
        Object* b = ui(w, canvas, "GunButton", {0, 1}, {24.f + 104.f * static_cast<float>(i), -24}, {96, 96});
        image(b, "ui_button_round");
        b->add<Button>();
        image(ui(w, b, "Icon", {0.5f, 0.5f}, {0, 0}, {80, 80}), guns[i]);
        label(ui(w, b, "Count", {1, 1}, {0, 0}, {60, 30}), std::to_string(3 + i) + "x", 20);
    }
    // Laid out leftwards from the right edge: offsets run from -24 to -24 - 88 × 6 = -552. Icon
    // names count from 1, while the count labels start at 0.
    for (int i = 0; i < 7; ++i) {
        Object* b = ui(w, canvas, "ExplosiveButton", {1, 1}, {-24.f - 88.f * static_cast<float>(i), -24}, {80, 80});
        image(b, "ui_button_round");
        b->add<Button>();
        image(ui(w, b, "Icon", {0.5f, 0.5f}, {0, 0}, {64, 64}), ("ui_icon_explosive" + std::to_string(i + 1)).c_str());
        label(ui(w, b, "Count", {1, 1}, {0, 0}, {40, 26}), std::to_string(i), 18);
    }
    image(ui(w, canvas, "Coin", {1, 0}, {-140, 20}, {48, 48}), "ui_coin");
    label(ui(w, canvas, "Score", {1, 0}, {-24, 20}, {110, 48}), "12345", 30);
    label(ui(w, canvas, "Level", {0.5f, 0}, {0, 60}, {400, 40}), "Level 17", 28);
    Object* pause = ui(w, canvas, "Pause", {1, 0}, {-24, 80}, {48, 48});
    image(pause, "ui_pause");
    pause->add<Button>();
    image(ui(w, canvas, "Reload", {1, 0.5f}, {-24, 0}, {96, 96}), "ui_reload_boost");
    label(ui(w, canvas, "Reapers", {1, 0.5f}, {-24, 60}, {96, 30}), "5", 22);
}

// Builds the whole scene once and owns the SDL objects it is drawn with. The member order matters:
// initialisers run in declaration order, the renderer needs the surface, and the scene renderer
// needs the renderer.
struct Frame {
    World world;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SceneRenderer> scene = std::make_unique<SceneRenderer>(renderer);
    // Kept so that drawFrames can turn the camera after the scene is built.
    Camera* camera = nullptr;

    Frame() {
        // Engine time is shared between worlds, so it is reset before this one takes its first
        // step.
        Time::reset();
        camera = world.createObject("Main Camera")->add<Camera>();
        world.createObject("Background")->add<SpriteRenderer>()->sprite = {"bg1_day"};
        const char* kinds[] = {"enemy1_raider_walk1", "enemy2_runner_walk2", "enemy4_brute_walk1", "enemy9_shield_walk1", "bird1_crow",
                               "bird2_bat_flap",      "bird3_firebird",      "coin",               "shot1",               "hat5_helmet"};
        Lcg rng;
        // 500 objects over 10 kinds gives 50 of each. Sorting orders cycle through 0 to 6, out of
        // step with the kinds, so each kind is spread over every order.
        for (int i = 0; i < 500; ++i) {
            Object* o = world.createObject("Thing");
            o->transform.setPosition({rng.range(-16, 16), rng.range(-8, 8)});
            auto* s = o->add<SpriteRenderer>();
            s->sprite = {kinds[i % 10]};
            s->sortingOrder = i % 7;
            s->flipX = i % 9 == 0;                                // a few face the other way
            // Index 8 of kinds is the shot, so this test depends on the order of that array. The
            // extra draw happens for shots only; drawing for other kinds too would shift the
            // positions that follow.
            if (i % 10 == 8) o->transform.setRotation(rng.range(-30, 30));  // shots fly at an angle
        }
        auto* ps = world.createObject("Sparks")->add<ParticleSystem>();
        // At 1000 particles a second the cap of 200 needs 0.2 seconds of emission, and a lifetime
        // of 100 keeps them from expiring during the few steps below.
        ps->maxParticles = 200;
        ps->rateOverTime = 1000;
        ps->startLifetime = 100;
        ps->startSpeed = 1;
        ps->spreadDegrees = 180;
        ps->startSize = 0.3f;
        ps->startColor = {1, 0.8f, 0.2f, 0.8f};
        // These steps let the particles build up before the HUD exists; one more step after
        // buildHud runs the new UI objects through a frame before the first draw.
        for (int i = 0; i < 20; ++i) world.step();
        buildHud(world);
        world.step();
        scene->draw(world);  // rasterise the art once, as the first frame of a level does
    }
    ~Frame() {
        // Tears down in reverse order of creation. The explicit reset is needed because members
        // are destroyed only after this body, when the renderer would already be gone.
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Scene building stays outside the timed loop, and the world is not stepped inside it, so each
// iteration draws the same state.
void drawFrames(benchmark::State& state, float cameraTurn) {
    Frame f;
    f.camera->transform().setLocalRotation(cameraTurn);
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = Clock::now();
        f.scene->draw(f.world);
        // SDL may queue render commands; flushing makes it carry them out before the clock is
        // read.
        SDL_RenderFlush(f.renderer);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    // For an even count this takes the upper of the two middle samples: with 4 samples, index 2.
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    // The stats are read after the loop and set as plain counters, so they are not multiplied by
    // the number of iterations.
    state.counters["sprites"] = f.scene->stats().sprites;
    state.counters["particles"] = f.scene->stats().particles;
    state.counters["ui_images"] = f.scene->stats().images;
    state.counters["texts"] = f.scene->stats().texts;
}

// A quiet frame: sprites upright, the camera still.
void BM_DrawBusyFrame(benchmark::State& state) { drawFrames(state, 0); }
// The same frame while the camera shakes: every sprite is drawn turned.
void BM_DrawBusyFrameCameraShaking(benchmark::State& state) { drawFrames(state, 1.5f); }

}  // namespace

BENCHMARK(BM_DrawBusyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawBusyFrameCameraShaking)->Unit(benchmark::kMillisecond)->MinTime(2.0);
