// The achievement condition table, evaluated in order every frame; each unlock reported once.
#include "game/services/Achievements.h"

#include <algorithm>
#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/level/timer.h"
#include "game/services/FenwoldResource.h"
#include "game/services/GameServices.h"
#include "game/services/PlayGameScript.h"
#include "game/state/PrefsClass.h"

using engine::Log;
using F = FenwoldResource;

// Compares stored counters with fixed thresholds each frame and reports newly reached achievements
// through PlayGameScript. Nothing is read until the account is signed in, and the work stops once
// all entries are done. Each table row is paired by index with an entry in entries_, which
// remembers whether it is done, awaiting an answer or held back after a refusal. The answer comes
// back through a callback that updates that entry.
void Achievements::update() {
    GameServices& account = GameServices::active();
    // Reports wait for the sign-in (the account refuses them before it); once all are made there is nothing to read.
    if (!account.authenticated()) return;
    if (std::all_of(entries_->begin(), entries_->end(), [](const Entry& e) { return e.done; })) return;
    engine::ProgressStore& s = world().store();
    // Outside a level there is no level controller: the per-level counters use level 0.
    const int level = timer::Instance ? timer::Instance->levelNo : 0;
    const int released = s.GetInt(PrefsClass::Level);
    const int coins = s.GetInt(PrefsClass::TotalCoins);
    const int kills = s.GetInt(PrefsClass::killEnemy);
    const int birds = s.GetInt(PrefsClass::killBird);
    const int quick = s.GetInt(PrefsClass::QuickMission);
    const int failed = s.GetInt(PrefsClass::key(PrefsClass::SingleLevelFailed, level));
    // A named string, because a row keeps only the c_str() pointer and the loop below still reads
    // it.
    const std::string releasedLine = std::to_string(released);
    // line is logged when a report goes out, and null means no log line. id is a reference, so it
    // must name a string that outlives the table; byName returns one owned by the settings or a
    // static empty string.
    struct Row {
        bool holds;
        const char* line;
        const std::string& id;
    };
    // A row's position is its index into entries_, so kCount has to change together with the
    // table. Counters are whole numbers: released > 14 first holds at 15, and coins > 99999 first
    // holds at 100000.
    const Row rows[kCount] = {
        {s.GetInt(PrefsClass::FeedFrog) >= 100, "Feed Frog", F::achievement_feed_cousin()},
        {released > 14, nullptr, F::achievement_bird_control()},
        {coins > 99999, nullptr, F::achievement_call_me_reach()},
        {kills >= 100, "Hunter", F::achievement_hunter()},
        {birds >= 100, "100 Birds Kill", F::achievement_bird_infestation()},
        {quick >= 20, "Win 20 Quick Mission", F::achievement_quick_mission_rookie()},
        {released > 44, releasedLine.c_str(), F::achievement_bird_control_champ()},
        {kills >= 500, "Exterminator", F::achievement_exterminator()},
        {s.GetInt(PrefsClass::key(PrefsClass::SingleLevel, level)) > 9, "10 times Level Complete", F::achievement_grinder()},
        {kills >= 1000, "Hunter", F::achievement_assassin()},
        {coins >= 1000, nullptr, F::achievement_pocket_money()},
        {failed > 4, "Loose Level 5 times", F::achievement_never_giving_up()},
        {failed > 9, "Loose Level 10 times", F::achievement_the_art_of_persistence()},
        {quick >= 150, "Win 150 Quick Mission", F::achievement_quick_mission_specialist()},
        {birds >= 200, "200 Birds Kill", F::achievement_firefly_fail()},
    };
    const double now = engine::Time::unscaledTime;
    for (int i = 0; i < kCount; ++i) {
        Entry& e = (*entries_)[static_cast<std::size_t>(i)];
        const Row& row = rows[i];
        if (!row.holds || e.done || e.waiting || now < e.retryAt) continue;
        // An unlock the account already has, for example from an earlier run, is marked done
        // without a log line or a new report.
        if (account.unlocked(row.id)) {
            e.done = true;
            continue;
        }
        if (row.line) Log::info(row.line);
        // Set before the call because the answer can arrive inside it, as
        // LocalGameServices::reportProgress does. Set afterwards, it would overwrite the
        // callback's false, and a refused entry would never be tried again.
        e.waiting = true;
        // The callback holds its own share of the entries and a copy of retrySeconds instead of
        // this, so a late answer does not touch a destroyed component. A refusal at 12 s with a
        // retry of 5 s holds the entry back until 17 s.
        PlayGameScript::UnlockAchievement(row.id, [entries = entries_, i, retry = retrySeconds](bool ok) {
            Entry& answered = (*entries)[static_cast<std::size_t>(i)];
            answered.waiting = false;
            answered.done = ok;
            if (!ok) answered.retryAt = engine::Time::unscaledTime + retry;
        });
    }
}

void Achievements::reflect(engine::Fields<Achievements>& f) { f.field("retrySeconds", &Achievements::retrySeconds); }

EDGEGUARD_COMPONENT(Achievements);
