// Plays every campaign level headless, removing enemies as they come: each reaches its end.
#include <gtest/gtest.h>

#include <chrono>

#include "LevelFixture.h"

using leveltest::Level;

namespace {

TEST(PlayAllLevels, EveryLevelCompletes) {
    // Levels 4, 5, 6, 7, 10, 13, 16, 22, 30, 40 and 51 may fall short of their total: they end
    // when their last step is cleared.
    auto began = std::chrono::steady_clock::now();
    long long frames = 0;
    for (int n = 1; n <= 60; ++n) {
        Level l(20240 + static_cast<std::uint64_t>(n));
        ASSERT_TRUE(l.load("Level" + std::to_string(n)));
        const float total = timer::totalEnemyinLevel;
        long long before = engine::Time::frameCount;
        bool ended = l.runUntil([&] { return l.spawner->nextWave == -1; }, 3600);
        frames += engine::Time::frameCount - before;
        ASSERT_TRUE(ended) << "level " << n << " still at step " << l.spawner->nextWave << " after an hour";
        // A gift level's first completion shows its gift for 5 s before the game stops.
        l.runUntil([&] { return engine::Time::timeScale == 0.f; }, 6);
        EXPECT_EQ(engine::Time::timeScale, 0.f) << "level " << n;
        EXPECT_TRUE(l.spawner->_lvlComp && l.spawner->_lvlComp->activeSelf()) << "level " << n;
        // Runs still going when the game stops stand still; the bar counts what has spawned.
        EXPECT_LE(static_cast<int>(l.spawned.size()), l.spawner->totalEnemy) << "level " << n;
        EXPECT_EQ(timer::enemy, total - static_cast<float>(l.spawned.size())) << "level " << n;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("[ played    ] 60 levels, %lld frames (%.0f game minutes) in %.2f s\n", frames, static_cast<double>(frames) / 3600.0, seconds);
}

}  // namespace
