// Soak: the bot plays levels 1 to 10 back to back from a fresh store; every store write obeys the rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/audio/Audio.h"
#include "engine/content/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "game/level/WaveSpawner.h"

namespace {

/// A memory store that checks every write: coins never negative, "Level" never falls.
class WatchedStore final : public engine::ProgressStore {
public:
    int GetInt(const std::string& key) const override { return inner_.GetInt(key); }
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
    std::vector<std::pair<std::string, int>> entries() const override { return inner_.entries(); }
    void SetInt(const std::string& key, int value) override {
        if (key == "TotalCoins" && value < 0) violations.push_back("TotalCoins set to " + std::to_string(value) + " in " + scene);
        if (key == "Level" && value < inner_.GetInt("Level"))
            violations.push_back("Level fell from " + std::to_string(inner_.GetInt("Level")) + " to " + std::to_string(value) +
                                 " in " + scene);
        inner_.SetInt(key, value);
    }
    std::vector<std::string> violations;
    std::string scene;

private:
    engine::MemoryStore inner_;
};

constexpr int kLevels = 10;
constexpr long long kFramesPerAttempt = 60LL * 60 * 8;  // 8 minutes of play
constexpr int kAttempts = 3;

TEST(Soak, BotPlaysLevelsOneToTenFromAFreshStore) {
    engine::ContentLoader& content = engine::ContentLoader::instance();
    for (int n = 1; n <= kLevels + 1; ++n)
        ASSERT_TRUE(content.sceneExists("Level" + std::to_string(n))) << "Level" << n << " is missing";
    engine::Time::reset();
    engine::Random::seed(20240601);
    engine::Audio::setBackend(std::make_unique<engine::NullAudio>());
    WatchedStore store;
    engine::World world;
    world.setStore(&store);
    content.attach(world);

    // A new player: the start scene writes the first-run defaults on the way to the menu.
    ASSERT_TRUE(world.loadSceneNow(content.sceneExists("Logo") ? "Logo" : "Menu"));
    for (int f = 0; f < 600 && world.sceneName() != "Menu"; ++f) world.step();
    ASSERT_EQ(store.GetInt("Level"), 1) << "first-run defaults not written";

    // The bot leaves a finished level through the result panel's button. Where the content does not
    // offer that yet, the harness loads the next level (or the same one again) after a while.
    constexpr long long kPatience = 600;
    app::AutoplaySettings settings;
    settings.shopBetweenLevels = false;  // the harness picks the levels
    app::Autoplay bot(settings);
    int won = 0;
    for (int n = 1; n <= kLevels; ++n) {
        const std::string level = "Level" + std::to_string(n), next = "Level" + std::to_string(n + 1);
        if (world.sceneName() != level) {
            ASSERT_TRUE(world.loadSceneNow(level));
        }
        store.scene = level;
        const std::string failedKey = "SingleLevel_Failed" + std::to_string(n);
        int failedSeen = store.GetInt(failedKey), losses = 0;
        long long frames = 0, overAt = -1;
        bool levelWon = false, harnessMoved = false;
        engine::ObjRef attempt;
        while (frames < kFramesPerAttempt * kAttempts && !world.quitRequested()) {
            world.step();
            bot.act(world);
            ++frames;
            if (world.sceneName() == next) {
                levelWon = true;
                break;
            }
            if (world.sceneName() != level) break;  // the level page or the menu: the campaign ends here
            WaveSpawner* ws = world.find<WaveSpawner>();
            if (ws && ws->object().ref() != attempt) {  // a new attempt (the scene was loaded again)
                attempt = ws->object().ref();
                overAt = -1;
            }
            const bool completed = ws && ws->nextWave == -1;
            if (store.GetInt(failedKey) > failedSeen) {
                failedSeen = store.GetInt(failedKey);
                ++losses;
                overAt = frames;
            }
            if (completed && overAt < 0) overAt = frames;
            if (overAt < 0 || frames - overAt < kPatience) continue;
            harnessMoved = true;
            engine::Time::timeScale = 1;  // as the panel buttons do
            if (completed) {
                levelWon = true;
                ASSERT_TRUE(world.loadSceneNow(next));
                break;
            }
            if (losses >= kAttempts) break;
            ASSERT_TRUE(world.loadSceneNow(level));
        }
        won += levelWon;
        std::printf("%s: %s after %lld frames, %d lost, coins %d%s\n", level.c_str(), levelWon ? "won" : "not won", frames, losses,
                    store.GetInt("TotalCoins"), harnessMoved ? " (the harness moved on)" : "");
        EXPECT_FALSE(world.quitRequested());
    }
    EXPECT_GE(won, 1) << "the bot won no level";
    for (const std::string& v : store.violations) ADD_FAILURE() << v;
    EXPECT_GE(store.GetInt("TotalCoins"), 0);
    RecordProperty("levelsWon", won);
}

}  // namespace
