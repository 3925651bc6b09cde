// Completion bonus: the panel's earned, bonus and total lines and the one-time payment.
#include "game/level/Bonus.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/level/GameMaster.h"
#include "game/state/PrefsClass.h"

using engine::Log;

namespace {
// Settles a completed level: it tells the quick mission, a first completion and a replay apart,
// fills the panel and pays any bonus due. The lines are written before `pay` raises the points, so
// the earned line shows them without the bonus. Whether a bonus is due depends on a mark in the
// store under the stored level, while its size follows the scene that is loaded.
const std::string kBonusLine = "Level Completed \t\t";
const std::string kEarnedLine = "Earned  \t\t";
const std::string kTotalLine = "Total  \t\t\t";
constexpr int kQuickMissionBonus = 800;
}  // namespace

void Bonus::start() { gm = world().find<GameMaster>(); }

// The tests run upwards, so each needs only its upper bound: 15 gives 400, 16 fails that test and
// gives 600, and 46 falls through to 1000. Numbers above 60 also get 1000.
int Bonus::bracketBonus(int level) {
    if (level == 0) return kQuickMissionBonus;
    if (level <= 15) return 400;
    if (level <= 29) return 600;
    if (level <= 45) return 800;
    return 1000;
}

// Each label is optional; a panel without one still shows the others, and the payment goes ahead.
void Bonus::setLines(const std::string& bonus, int earned, int total) {
    if (BonusText) BonusText->text = bonus;
    if (EarnedText) EarnedText->text = kEarnedLine + std::to_string(earned);
    if (TotalText) TotalText->text = kTotalLine + std::to_string(total);
}

void Bonus::pay(int b) {
    gm = world().find<GameMaster>();
    if (gm) {
        gm->SetScore(b);
    } else {
        // Without a score keeper the bonus still reaches the coins.
        Log::error("Bonus: no GameMaster in " + world().sceneName() + "; the bonus of " + std::to_string(b) +
                   " is paid without the score label.");
        GameMaster::points += b;
    }
    // Must follow the addition above, or the bonus would be missing from the points that go into
    // the coins.
    GameMaster::setCoins();
}

void Bonus::LevelComplete() {
    engine::ProgressStore& store = world().store();
    int L = store.GetInt(PrefsClass::Level);
    Log::info("LEvel : " + std::to_string(L));
    if (world().isSceneLoaded("Level0")) {
        BonusCoins = kQuickMissionBonus;
        // Worked out before `pay` changes the points: with 250 earned, the panel reads 250, 800
        // and 1050.
        int total = GameMaster::points + kQuickMissionBonus;
        setLines(kBonusLine + std::to_string(kQuickMissionBonus), GameMaster::points, total);
        pay(kQuickMissionBonus);
        return;
    }
    const std::string paidKey = PrefsClass::key(PrefsClass::LevelBonus, L);
    int paid = store.GetInt(paidKey);
    if (paid == 0) {
        // Starts at 1 because `Level0` has already returned above. In `Level20` with 300 points,
        // the bonus is 600 and the total line shows 900.
        for (int i = 1; i <= 60; ++i) {
            if (!world().isSceneLoaded(PrefsClass::key(PrefsClass::Level, i))) continue;
            int b = bracketBonus(i);
            BonusCoins = b;
            setLines(kBonusLine + std::to_string(b), GameMaster::points, GameMaster::points + b);
            pay(b);
            if (i <= 15) Log::info("Set coins" + std::string(58, '.'));
            // Written under the stored level, as in the check above, and not under `i`; the two
            // must use the same key, or a paid level would not be recognised.
            store.SetInt(PrefsClass::key(PrefsClass::LevelBonus, store.GetInt(PrefsClass::Level)), 1);
            return;
        }
    } else if (paid == 1) {
        setLines("Well Done!!!", GameMaster::points, GameMaster::points);
    } else {
        Log::error("\"" + paidKey + "\" holds " + std::to_string(paid) + "; expected 0 or 1: taken as paid, the earned points are credited as on a replay.");
        setLines("Well Done!!!", GameMaster::points, GameMaster::points);
    }
}

void Bonus::reflect(engine::Fields<Bonus>& f) {
    f.field("EarnedText", &Bonus::EarnedText)
        .field("BonusText", &Bonus::BonusText)
        .field("TotalText", &Bonus::TotalText)
        .field("BonusCoins", &Bonus::BonusCoins)
        .method("LevelComplete", &Bonus::LevelComplete);
}

EDGEGUARD_COMPONENT(Bonus);
