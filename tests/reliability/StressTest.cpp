// Heavy and long play in one process: a level with 10,000 enemies, and an hour of game time with the
// bot playing, both with bounded objects, routines, contacts and memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/audio/Audio.h"
#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/MemoryStore.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/ProcessMemory.h"

#include <box2d/box2d.h>

namespace reliability {
namespace {

class Play : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::reset();
        engine::Random::seed(77);
        auto silent = std::make_unique<engine::NullAudio>();
        silent->record = false;  // the record of plays would be the only thing that grows
        engine::Audio::setBackend(std::move(silent));
        world.setStore(&store);
        engine::ContentLoader::instance().attach(world);
        // A new player's first run writes the defaults (a gun for the bot) on the way to the menu.
        ASSERT_TRUE(world.loadSceneNow(engine::ContentLoader::instance().sceneExists("Logo") ? "Logo" : "Menu"));
        for (int f = 0; f < 600 && world.sceneName() != "Menu"; ++f) world.step();
        ASSERT_EQ(world.sceneName(), "Menu");
    }
    void TearDown() override { engine::Audio::setBackend(nullptr); }

    struct Sample {
        long long frame;
        std::size_t objects, routines;
        int bodies, contacts;
        long rssKiB, heapKiB;
    };
    Sample sample(long long frame) {
        b2World& b2 = world.physics().b2();
        return {frame, world.objects().size(), world.routineCount(), b2.GetBodyCount(), b2.GetContactCount(), residentKiB(), heapInUseKiB()};
    }

    // A long run logs hundreds of thousands of lines: count the errors, keep none (they would be
    // the memory growth this measures).
    struct ErrorCount : engine::LogSink {
        long errors = 0;
        std::string first;
        bool wants(engine::LogLevel level) const override { return level == engine::LogLevel::Error; }
        void write(engine::LogLevel, std::string_view text) override {
            if (errors++ == 0) first = text;
        }
    } log;
    engine::ScopedSink sink{log};
    engine::MemoryStore store;
    engine::World world;
};

TEST_F(Play, TenThousandEnemiesRunWithBoundedMemory) {
    ASSERT_TRUE(world.loadSceneNow("Level1"));
    for (int f = 0; f < 10; ++f) world.step();
    const Sample before = sample(0);
    // Ground enemies keep the place they are spawned at (birds start from the level's few spawn points).
    const char* kinds[] = {"prefab/enemies/1Enemy", "prefab/enemies/2Enemy", "prefab/enemies/4Enemy", "prefab/enemies/5EnemyHat"};
    std::vector<engine::Template> templates;
    for (const char* k : kinds) templates.push_back(engine::loadTemplate(k));
    // A field of 10,000 enemies to the right of the screen, in eight rows just clear of one another:
    // they walk in.
    constexpr int kEnemies = 10000;
    for (int i = 0; i < kEnemies; ++i) {
        const float x = 17.f + 1.6f * static_cast<float>(i / 8), y = -7.7f + 2.2f * static_cast<float>(i % 8);
        ASSERT_NE(engine::Instantiate(templates[static_cast<std::size_t>(i) % templates.size()], {x, y}, 0), nullptr);
    }
    const Sample spawned = sample(0);
    const std::size_t perEnemy = (spawned.objects - before.objects) / kEnemies;

    const int frames = kSanitized ? 60 : 300;
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<Sample> samples;
    for (int f = 1; f <= frames; ++f) {
        world.step();
        if (f % 30 == 0) samples.push_back(sample(f));
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
    const Sample& last = samples.back();
    std::printf("10,000 enemies: %zu objects (%zu per enemy), %d bodies, %d contacts; %.1f ms per frame; "
                "RSS %ld MiB before, %ld MiB spawned, %ld MiB after %d frames (heap in use %ld, %ld, %ld MiB)\n",
                last.objects, perEnemy, last.bodies, last.contacts, ms, before.rssKiB / 1024, spawned.rssKiB / 1024,
                last.rssKiB / 1024, frames, before.heapKiB / 1024, spawned.heapKiB / 1024, last.heapKiB / 1024);

    std::printf("  heap MiB every 30 frames:");
    for (const Sample& s : samples) std::printf(" %.1f", s.heapKiB / 1024.0);
    std::printf("\n");
    // Nothing multiplies: objects and bodies stay those spawned (and the level's own waves), routines
    // and contacts in proportion.
    EXPECT_LE(last.objects, spawned.objects + 500);
    EXPECT_LE(static_cast<std::size_t>(last.bodies), static_cast<std::size_t>(spawned.bodies) + 200);
    EXPECT_LT(last.routines, before.routines + 4 * static_cast<std::size_t>(kEnemies));
    EXPECT_LT(last.contacts, 20 * kEnemies);
    // Memory: some KiB an enemy (their bodies and contacts come with the first step), then flat while
    // they play. (The sanitizers hold freed memory back on purpose.)
    if (!kSanitized) {
        EXPECT_LT(last.rssKiB - before.rssKiB, 32L * kEnemies) << "KiB for 10,000 enemies";
        EXPECT_LT(samples.front().heapKiB - before.heapKiB, 16L * kEnemies) << "KiB for 10,000 enemies";
        for (const Sample& s : samples) EXPECT_LT(s.heapKiB, samples.front().heapKiB + 2 * 1024) << "frame " << s.frame;
    }
    EXPECT_FALSE(world.quitRequested());
}

TEST_F(Play, AnHourOfGameTimeKeepsAFlatMemoryCurve) {
    // An hour at 60 frames a second; under the sanitizers, ten minutes.
    const long long frames = kSanitized ? 36000 : 216000;
    const std::string level = "Level3";
    ASSERT_TRUE(world.loadSceneNow(level));
    app::AutoplaySettings settings;
    settings.shopBetweenLevels = false;  // the harness picks the levels
    app::Autoplay bot(settings);
    std::vector<Sample> samples;
    int attempts = 1;
    const auto t0 = std::chrono::steady_clock::now();
    for (long long f = 1; f <= frames; ++f) {
        world.step();
        bot.act(world);
        // Whatever panel the bot leaves the level by, it plays the same level again.
        if (world.sceneName() != level) {
            engine::Time::timeScale = 1;
            ASSERT_TRUE(world.loadSceneNow(level));
            ++attempts;
        }
        if (f % 3600 == 0) samples.push_back(sample(f));
        ASSERT_FALSE(world.quitRequested());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    // The first ten game minutes warm up (caches, pools, the first waves); after that the curve is flat.
    const std::size_t warm = samples.size() / 6, half = (samples.size() + warm) / 2;
    auto maxOf = [&](std::size_t from, std::size_t to, auto field) {
        long m = 0;
        for (std::size_t i = from; i < to; ++i) m = std::max(m, static_cast<long>(field(samples[i])));
        return m;
    };
    // Counts may wander with the waves (a quarter, and a few); memory may not grow (RSS also moves
    // as pages are first touched, the heap in use is exact).
    struct Measure {
        const char* name;
        long (*get)(const Sample&);
        long percent, slack;
    } measures[] = {
        {"objects", [](const Sample& s) { return static_cast<long>(s.objects); }, 25, 50},
        {"routines", [](const Sample& s) { return static_cast<long>(s.routines); }, 25, 50},
        {"bodies", [](const Sample& s) { return static_cast<long>(s.bodies); }, 25, 30},
        {"contacts", [](const Sample& s) { return static_cast<long>(s.contacts); }, 25, 100},
        {"RSS KiB", [](const Sample& s) { return s.rssKiB; }, 0, 8 * 1024},
        {"heap KiB", [](const Sample& s) { return s.heapKiB; }, 0, 64},
    };
    std::printf("%lld frames (%.0f game minutes) of %s in %.1f s, %d attempts; per game minute:\n", frames, frames / 3600.0,
                level.c_str(), seconds, attempts);
    for (const Measure& m : measures) {
        std::printf("  %-9s", m.name);
        for (const Sample& s : samples) std::printf(" %ld", m.get(s));
        std::printf("\n");
        // The sanitizers hold freed memory back on purpose (and check leaks themselves at exit).
        if (kSanitized && std::string(m.name).find("KiB") != std::string::npos) continue;
        const long early = maxOf(warm, half, m.get), late = maxOf(half, samples.size(), m.get);
        EXPECT_LE(late, early + early * m.percent / 100 + m.slack) << m.name << " grew from " << early << " to " << late;
    }
    EXPECT_GT(attempts, 3) << "the bot should finish the level many times in an hour";
    std::printf("  error lines: %ld%s%s\n", log.errors, log.errors ? ", the first: " : "", log.first.c_str());
}

}  // namespace
}  // namespace reliability
