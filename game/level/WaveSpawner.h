// The wave spawner: runs a level's wave steps from the catalogue, spawning enemies at the spawn points.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class StatusIndicator;
class openGifts;
class Gift;
struct LevelWaves;
struct WaveGroup;

/// One per level scene. Each frame: hide the level-complete panel while the game runs, end a step
/// once the battlefield is clear, count down between steps, and start the next catalogue step.
class WaveSpawner : public engine::Component {
public:
    enum class SpawnState { SPAWNING = 0, WAITING = 1, COUNTING = 2 };

    /// Not read by the logic.
    struct PerEnemy {
        int index = 0;
        engine::Template eachEnemy;
        PerEnemy() = default;
        PerEnemy(int index_, engine::Template eachEnemy_) : index(index_), eachEnemy(std::move(eachEnemy_)) {}
        static void reflect(engine::Fields<PerEnemy>& f);
    };

    /// A wave record: the template it spawns and the pace of its runs (enemies per second).
    struct Wave {
        std::string name;
        engine::Template enemy;
        int LevelNo = 0;
        float rate = 1;
        std::vector<PerEnemy> perEnemy;
        static void reflect(engine::Fields<Wave>& f);
    };

    /// The level's bars; gets the remaining-enemies fill after each spawn.
    StatusIndicator* statusIndicator = nullptr;
    /// The level-complete panel.
    engine::Object* _lvlComp = nullptr;
    static inline int TotalEnemyinALevel = 0;
    /// Position of the wave record the current step chose.
    int index = 0;
    openGifts* og = nullptr;
    /// An extra-spawn timeline is running: the step stays open.
    bool isSpawn = false;
    Gift* giftClass = nullptr;
    /// The level's wave records, addressed by position.
    std::vector<Wave> waves;
    /// Next wave step (0-based); -1 once the level is over.
    int nextWave = 0;
    /// Spawn points: enemies appear at their position and rotation.
    std::vector<engine::Object*> spawnPoints;
    float timeBetweenWaves = 5;
    float waveCountdown = 0;
    float searchCountdown = 1;
    SpawnState state = SpawnState::COUNTING;
    /// Enemies scheduled by the steps so far.
    int totalEnemy = 0;
    /// Count of the run started last.
    int enemyCount = 0;

    int NextWave() const { return nextWave + 1; }
    float WaveCountdown() const { return waveCountdown; }
    SpawnState State() const { return state; }

    void awake() override;
    void start() override;
    void update() override;

    /// True until a once-a-second search finds no object tagged "enemy" or "enemyBird".
    bool EnemyIsAlive();
    /// Ends a step: the next step after the pause, or the level's completion once the total is reached
    /// or the last step is cleared.
    void WaveCompleted();
    /// Spawns `enemyCounter` enemies of `_wave`, waiting 1 / rate between them (the rate read at each wait).
    engine::Routine SpawnWave(Wave* _wave, int enemyCounter);
    /// One enemy at a random spawn point.
    void SpawnEnemy(const engine::Template& _enemy, int i = 0);
    /// The timed extra spawns of the current level and step; clears `isSpawn` at the end.
    engine::Routine enemyCall();
    /// Shows the marker of each level gift whose stored flag reads -1.
    void displayGifts();

    /// Completion without a gift: shows the panel, ends the level and stops the game.
    void withoutGiftLvlComp();
    /// Completion 5 s after a gift opened.
    engine::Routine LevelComplete();

    /// The catalogue entry of the loaded level (null outside levels 0..60).
    const LevelWaves* levelWaves() const { return level_; }

    static void reflect(engine::Fields<WaveSpawner>& f);

private:
    void runStep();
    /// Draws a count, sets the rate, starts the run and adds the count; false when the record is missing.
    bool runGroup(const WaveGroup& g);
    int quickRecord();
    const LevelWaves* level_ = nullptr;
    int levelNo_ = -1;
};
