// The wave spawner's frame step, spawn runs, extra-spawn timelines and the end of a step.
#include "game/level/WaveSpawner.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/level/Bonus.h"
#include "game/level/GameMaster.h"
#include "game/level/StatusIndicator.h"
#include "game/level/WaveCatalogue.h"
#include "game/level/timer.h"
#include "game/shop/Gift.h"
#include "game/shop/RandomGift.h"
#include "game/shop/openGifts.h"
#include "game/state/BattleState.h"
#include "game/state/PrefsClass.h"
#include "game/state/StateSummary.h"

using engine::Log;
using engine::Time;

// Drives a level through its catalogue steps from update(): the pause counts down, runStep()
// starts the step's routines, and the state passes through SPAWNING and WAITING until the field is
// clear and WaveCompleted() sets COUNTING again. A step starts runs directly through runGroup(),
// or through enemyCall(), which feeds the same runGroup() on a timeline. Each run adds to
// totalEnemy, which is compared with timer::totalEnemyinLevel to decide whether the level is won.
// nextWave selects the step, and -1 keeps runStep() idle once the level is over.
void WaveSpawner::awake() {
    // The catalogue is read once, at the first level's load; play only follows the pointer.
    levelNo_ = WaveCatalogue::levelOfScene(world().sceneName());
    level_ = WaveCatalogue::instance().level(levelNo_);
}

void WaveSpawner::start() {
    if (spawnPoints.empty()) Log::error("No spawn points referenced.");
    // The pause also comes before the first step, not just between steps.
    waveCountdown = timeBetweenWaves;
    // Both lookups may yield null. displayGifts() needs og, so it has to come after this line.
    og = world().find<openGifts>();
    giftClass = world().find<Gift>();
    displayGifts();
}

void WaveSpawner::update() {
    // withoutGiftLvlComp() sets timeScale to 0, so the panel stays up until the scale is exactly 1
    // again.
    if (Time::timeScale == 1.0f && _lvlComp) _lvlComp->SetActive(false);
    if (state == SpawnState::WAITING) {
        // EnemyIsAlive() stands first so that its search countdown keeps ticking while a timeline
        // is running. isSpawn then holds the step open even when the field is empty between two
        // timed groups.
        if (EnemyIsAlive() || isSpawn) return;
        WaveCompleted();
    }
    // The frame that crosses zero still returns: with 0.01 s left and a 0.016 s frame the
    // countdown becomes -0.006, and the step starts on the next frame.
    if (waveCountdown > 0) {
        waveCountdown -= Time::deltaTime;
        return;
    }
    // The countdown stays at or below zero while enemies are appearing, so without this check the
    // same step would be started again each frame.
    if (state == SpawnState::SPAWNING) return;
    runStep();
}

bool WaveSpawner::EnemyIsAlive() {
    searchCountdown -= Time::deltaTime;
    // True here means "not known to be clear yet". The countdown moves only when this method is
    // called, so a cleared field is noticed up to about a second late.
    if (searchCountdown > 0) return true;
    searchCountdown = 1;
    static const engine::TagId enemyTag = engine::internTag("enemy");
    static const engine::TagId birdTag = engine::internTag("enemyBird");
    return world().anyWithTag(enemyTag) || world().anyWithTag(birdTag);
}

void WaveSpawner::WaveCompleted() {
    state = SpawnState::COUNTING;
    waveCountdown = timeBetweenWaves;
    // The last step cleared ends the level even below the total: nothing more would ever start.
    const bool lastStep = level_ && nextWave + 1 >= static_cast<int>(level_->steps.size());
    // With a level total of 40, a totalEnemy of 38 moves on to the next step, while 41 goes on to
    // completion. In a level of five steps, nextWave 4 is the last (4 + 1 >= 5) and completes
    // whatever the sum.
    if (!(timer::totalEnemyinLevel <= static_cast<float>(totalEnemy)) && !lastStep) {
        nextWave += 1;
        return;
    }
    // A level already lost (a hit in the same frame) is not won as well.
    if (!BattleState::end(BattleState::Result::Won)) {
        nextWave = -1;
        return;
    }
    Log::info("timer.totalEnemyinLevel : " + logNumber(timer::totalEnemyinLevel) + "  totalEnemy" + std::to_string(totalEnemy));
    if (!level_ || !level_->giftLevel) {
        withoutGiftLvlComp();
        return;
    }
    // The level controller's number is preferred; the spawner's own number stands in when there is
    // no controller.
    int levelNo = timer::Instance ? timer::Instance->levelNo : levelNo_;
    bool listed = false;
    if (og)
        for (const openGifts::AllGifts& g : og->allGifts) {
            if (!world().isSceneLoaded(g.levelName) || g.index != levelNo) continue;
            listed = true;
            auto& store = world().store();
            // Only 0 lets the gift open. Any other stored value, -1 included, completes the level
            // without one.
            if (store.GetInt(PrefsClass::key(PrefsClass::LevelGifts, g.index)) != 0) {
                withoutGiftLvlComp();
            } else if (!giftClass) {
                // Keep the gift for a later completion rather than marking it given and losing it.
                Log::error("No Gift component in " + world().sceneName() + ": completing without opening the gift.");
                withoutGiftLvlComp();
            } else {
                // The flag is stored before the gift opens, so a later completion of this level
                // reads 1 and takes the plain path. The panel is not shown here; LevelComplete()
                // is the routine that shows it after its wait.
                store.SetInt(PrefsClass::key(PrefsClass::LevelGifts, g.index), 1);
                Log::info("Level Name : " + g.levelName);
                nextWave = -1;
                giftClass->openGiftMethod({0, 0});
            }
        }
    // A gift level whose gift list lacks its entry would otherwise replay its last step for ever.
    if (!listed) {
        Log::error("No level gift listed for " + world().sceneName() + ": completing without a gift.");
        withoutGiftLvlComp();
    }
}

void WaveSpawner::withoutGiftLvlComp() {
    // Showing the panel wakes its ButtonSetting, which releases the next level before the bonus reads "Level".
    if (_lvlComp) _lvlComp->SetActive(true);
    else Log::error("No level-complete panel (_lvlComp) in " + world().sceneName() + ".");
    if (Bonus* bonus = world().find<Bonus>()) bonus->LevelComplete();
    else Log::error("No Bonus in " + world().sceneName() + ": the level-complete panel shows no bonus.");
    nextWave = -1;
    // The bonus mark is looked up under the level number held in the store, not under levelNo_.
    engine::ProgressStore& store = world().store();
    // Any mark other than 0 counts as paid (Bonus reports odd ones): the earned points are never swallowed.
    if (store.GetInt(PrefsClass::key(PrefsClass::LevelBonus, store.GetInt(PrefsClass::Level))) != 0) GameMaster::setCoins();
    Time::timeScale = 0;
}

engine::Routine WaveSpawner::LevelComplete() {
    co_await engine::wait(5);
    withoutGiftLvlComp();
}

void WaveSpawner::runStep() {
    // Once the level is over there is no step to try (and nothing to log every frame).
    if (!level_ || nextWave < 0 || nextWave >= static_cast<int>(level_->steps.size())) return;
    if (level_->hasBefore) Log::infoWith([&] { return level_->before + logNumber(timer::totalEnemyinLevel); });
    // The actions are gone through in one call without waiting for each other, so several groups
    // of one step spawn side by side. nextWave is not advanced here; WaveCompleted() does that.
    for (const WaveAction& a : level_->steps[static_cast<std::size_t>(nextWave)].actions) {
        switch (a.kind) {
            case WaveAction::Kind::Gift:
                if (RandomGift::Instance) RandomGift::Instance->randomGiftGenenrate();
                break;
            case WaveAction::Kind::Log:
                Log::info(a.text);
                break;
            case WaveAction::Kind::Group:
                runGroup(a.group);
                break;
            case WaveAction::Kind::Extra:
                startRoutine(enemyCall());
                isSpawn = true;
                break;
        }
    }
    if (level_->after) Log::infoWith([&] { return "totalEnemy : " + std::to_string(totalEnemy); });
}

// Returns false without adding to totalEnemy when no usable record is found, so a run that never
// starts does not count towards the level's total.
bool WaveSpawner::runGroup(const WaveGroup& g) {
    int count = engine::Random::range(g.a, g.b);
    enemyCount = count;
    // p is the record whose template is spawned, q the one whose rate is set. When they differ,
    // this run keeps the rate already in record p, and the new rate affects runs of record q.
    int p = g.record, q = g.rateRecord;
    if (g.quick) {
        p = q = quickRecord();
        if (p < 0) return false;
        index = p;
        if (nextWave == 0) Log::info("iiiiiiiiiindex  : " + std::to_string(p));
    }
    int n = static_cast<int>(waves.size());
    if (p < 0 || p >= n || q < 0 || q >= n) {
        Log::error(world().sceneName() + " has " + std::to_string(n) + " wave records; wave position " +
                   std::to_string(p >= n || p < 0 ? p : q) + " is missing.");
        return false;
    }
    index = p;
    waves[static_cast<std::size_t>(q)].rate = g.rate;
    // The routine keeps a pointer into waves across its waits, so the vector must not be resized
    // or reordered while a run is going.
    startRoutine(SpawnWave(&waves[static_cast<std::size_t>(p)], count));
    // The whole count is added when the run is scheduled: groups of 6 and 4 make totalEnemy grow
    // by 10 before the last of them has appeared.
    totalEnemy += count;
    return true;
}

// Draws a record position below the stored count, redrawing those on the catalogue's skip list,
// and returns -1 when every candidate is skipped. A stored 12 with 9 records is cut to 9, giving
// positions 0 to 8.
int WaveSpawner::quickRecord() {
    int m = world().hasStore() ? world().store().GetInt(PrefsClass::opeEnemy) : 0;
    int n = static_cast<int>(waves.size());
    if (m > n) {
        Log::error("\"openEnemy\" is " + std::to_string(m) + " but " + world().sceneName() + " has " + std::to_string(n) +
                   " wave records: drawing below " + std::to_string(n) + ".");
        m = n;
    }
    if (m < 0) m = 0;
    const std::vector<int>& skip = WaveCatalogue::instance().quickSkip();
    auto skipped = [&](int p) {
        for (int s : skip)
            if (s == p) return true;
        return false;
    };
    // Makes sure the redraw loop below can end. With m 3 and skips 0 and 1, position 2 qualifies;
    // with m 2 nothing does. An m of 0 leaves position 0 as the sole candidate, which runGroup()
    // still checks against the record count.
    bool any = m == 0 && !skipped(0);
    for (int p = 0; p < m && !any; ++p) any = !skipped(p);
    if (!any) {
        Log::error("The quick mission has no wave record to draw below " + std::to_string(m) + ".");
        return -1;
    }
    int p = engine::Random::range(0, m);
    bool redrawn = false;
    while (skipped(p)) {
        p = engine::Random::range(0, m);
        // Only the first redraw is logged, however many follow.
        if (!redrawn) Log::info(std::to_string(p));
        redrawn = true;
    }
    return p;
}

engine::Routine WaveSpawner::SpawnWave(Wave* _wave, int enemyCounter) {
    state = SpawnState::SPAWNING;
    // The count is tested after each wait, so a run ends one interval after its last enemy: 3
    // enemies at rate 2 appear at about 0, 0.5 and 1 s, and the run ends at 1.5 s. A count of zero
    // or less spawns nothing and ends at once.
    for (int i = 0;; ++i) {
        if (i >= enemyCounter) {
            // Only the current step's runs end a step: a slower run of an earlier step that ends
            // during the pause must not complete the next step before it has started.
            if (state == SpawnState::SPAWNING) state = SpawnState::WAITING;
            co_return;
        }
        SpawnEnemy(_wave->enemy, i);
        timer::enemy -= 1;
        if (statusIndicator) statusIndicator->totalEnemyinLevel(timer::enemy, timer::totalEnemyinLevel);
        // The rate must be above zero. It is read again for each wait, so a change made by
        // runGroup() also reaches a run already under way.
        co_await engine::wait(1.0 / static_cast<double>(_wave->rate));
    }
}

void WaveSpawner::SpawnEnemy(const engine::Template& _enemy, int /*i*/) {
    // With no spawn points there is no valid index to draw, so this test must come before the
    // draw. A null entry in the list skips that one enemy.
    if (spawnPoints.empty()) return;
    engine::Object* point = spawnPoints[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(spawnPoints.size())))];
    if (!point) return;
    engine::Instantiate(_enemy, point->transform.position(), point->transform.rotation());
}

engine::Routine WaveSpawner::enemyCall() {
    const std::vector<TimelineEntry>* timeline = level_ ? level_->timeline(nextWave) : nullptr;
    if (!timeline) co_return;
    for (const TimelineEntry& e : *timeline) {
        // Waits add up from one entry to the next: waits of 5 and 3 start their groups at about 5
        // s and 8 s. A group's run is not awaited, and a group that fails does not stop the
        // timeline.
        co_await engine::wait(e.wait);
        runGroup(e.group);
    }
    // Cleared only after the last group has been started; from then on update() may close the
    // step.
    isSpawn = false;
}

void WaveSpawner::displayGifts() {
    if (!og || !world().hasStore()) return;
    for (const openGifts::AllGifts& g : og->allGifts)
        if (world().store().GetInt(PrefsClass::key(PrefsClass::LevelGifts, g.index)) == -1 && g.openGift) g.openGift->SetActive(true);
}

// --- content ---------------------------------------------------------------------

namespace engine {
template <>
struct EnumNames<WaveSpawner::SpawnState> {
    static inline const std::vector<std::pair<std::string, WaveSpawner::SpawnState>> names{
        {"SPAWNING", WaveSpawner::SpawnState::SPAWNING},
        {"WAITING", WaveSpawner::SpawnState::WAITING},
        {"COUNTING", WaveSpawner::SpawnState::COUNTING}};
    // Repeats the names of the table above, so a new state has to be added in both places.
    static std::string list() { return "\"SPAWNING\", \"WAITING\", \"COUNTING\""; }
};
}  // namespace engine

void WaveSpawner::PerEnemy::reflect(engine::Fields<PerEnemy>& f) {
    f.field("index", &PerEnemy::index).field("eachEnemy", &PerEnemy::eachEnemy);
}

void WaveSpawner::Wave::reflect(engine::Fields<Wave>& f) {
    f.field("name", &Wave::name).field("enemy", &Wave::enemy).field("LevelNo", &Wave::LevelNo).field("rate", &Wave::rate).field("perEnemy", &Wave::perEnemy);
}

// og, giftClass, level_ and levelNo_ are left out because awake() and start() fill them.
void WaveSpawner::reflect(engine::Fields<WaveSpawner>& f) {
    f.field("statusIndicator", &WaveSpawner::statusIndicator)
        .field("_lvlComp", &WaveSpawner::_lvlComp)
        .field("index", &WaveSpawner::index)
        .field("isSpawn", &WaveSpawner::isSpawn)
        .field("waves", &WaveSpawner::waves)
        .field("nextWave", &WaveSpawner::nextWave)
        .field("spawnPoints", &WaveSpawner::spawnPoints)
        .field("timeBetweenWaves", &WaveSpawner::timeBetweenWaves)
        .field("waveCountdown", &WaveSpawner::waveCountdown)
        .field("searchCountdown", &WaveSpawner::searchCountdown)
        .field("state", &WaveSpawner::state)
        .field("totalEnemy", &WaveSpawner::totalEnemy)
        .field("enemyCount", &WaveSpawner::enemyCount);
}

EDGEGUARD_COMPONENT(WaveSpawner);

namespace {
const bool stateRegistered = StateSummary::addStateProvider("WaveSpawner", [](nlohmann::json& s) {
    const WaveSpawner* w = engine::World::current() ? engine::World::current()->find<WaveSpawner>() : nullptr;
    if (!w) return;
    // Indexed by the enum's numeric value, so the order must follow SPAWNING 0, WAITING 1,
    // COUNTING 2.
    static const char* const states[] = {"SPAWNING", "WAITING", "COUNTING"};
    s["spawner"] = {{"state", states[static_cast<int>(w->state)]},
                    {"nextWave", w->nextWave},
                    {"totalEnemy", w->totalEnemy},
                    {"waveCountdown", w->waveCountdown}};
});
}  // namespace
