// Plays every campaign level headless, removing enemies as they come: each reaches its end.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "LevelFixture.h"
#include "game/level/WaveCatalogue.h"

using leveltest::Level;

namespace {

TEST(PlayAllLevels, EveryLevelCompletesOrRunsOutOfSteps) {
    // Levels whose draws may fall short of their total: these may instead end after their last step.
    const std::set<int> mayFallShort{4, 5, 6, 7, 10, 13, 16, 22, 30, 40, 51};
    auto began = std::chrono::steady_clock::now();
    long long frames = 0;
    for (int n = 1; n <= 60; ++n) {
        Level l(20240 + static_cast<std::uint64_t>(n));
        ASSERT_TRUE(l.load("Level" + std::to_string(n)));
        const int steps = static_cast<int>(l.spawner->levelWaves()->steps.size());
        const float total = timer::totalEnemyinLevel;
        long long before = engine::Time::frameCount;
        bool ended = l.runUntil([&] { return l.spawner->nextWave == -1 || l.spawner->pastLastStep(); }, 3600);
        frames += engine::Time::frameCount - before;
        ASSERT_TRUE(ended) << "level " << n << " still at step " << l.spawner->nextWave << " after an hour";
        bool completed = l.spawner->nextWave == -1;
        if (!mayFallShort.count(n)) {
            EXPECT_TRUE(completed) << "level " << n << " ran out of steps";
        }
        if (completed) {
            // A gift level's first completion shows its gift for 5 s before the game stops.
            l.runUntil([&] { return engine::Time::timeScale == 0.f; }, 6);
            EXPECT_GE(static_cast<float>(l.spawner->totalEnemy), total) << "level " << n;
            EXPECT_EQ(engine::Time::timeScale, 0.f) << "level " << n;
        } else {
            EXPECT_EQ(l.spawner->nextWave, steps) << "level " << n;
            EXPECT_LT(static_cast<float>(l.spawner->totalEnemy), total) << "level " << n;
        }
        // Runs still going when the game stops stand still; the bar counts what has spawned.
        EXPECT_LE(static_cast<int>(l.spawned.size()), l.spawner->totalEnemy) << "level " << n;
        EXPECT_EQ(timer::enemy, total - static_cast<float>(l.spawned.size())) << "level " << n;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("[ played    ] 60 levels, %lld frames (%.0f game minutes) in %.2f s\n", frames, static_cast<double>(frames) / 3600.0, seconds);
}

}  // namespace
