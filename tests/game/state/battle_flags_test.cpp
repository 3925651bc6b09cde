// The shared battle flags: one storage under the owner's name and under battle::, and the level start's reset.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/Time.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"
#include "game/enemies/TravelForFireToPlayer.h"
#include "game/enemies/travel2.h"
#include "game/explosives/Freez.h"
#include "game/explosives/Frog.h"
#include "game/explosives/Testing.h"
#include "game/player/WeaponsUpdate.h"
#include "game/player/gunChoose.h"
#include "game/state/BattleFlags.h"
#include "game/state/BattleState.h"

namespace {

// The flags outlive a test; every test here puts them back as it found them.
class BattleFlagsTest : public ::testing::Test {
protected:
    // Assigns whole structs back through std::tie, so a field added to one of them is restored
    // without a change here. The order must match the tuple in saved.
    void TearDown() override {
        std::tie(battle::Freez, battle::WeaponsUpdate, battle::gunChoose, battle::EnemyM, battle::EnemyBird,
                 battle::TravelForFireToPlayer, battle::travel2, battle::Frog, battle::Testing) = saved;
        engine::Time::timeScale = savedScale;
    }
    // Holds copies, not references, so writes during a test do not reach it. The fixture is
    // constructed anew for each test, which means the copies are taken before the test body runs.
    const std::tuple<battle::FreezFlags, battle::WeaponsUpdateFlags, battle::GunChooseFlags, battle::EnemyMFlags,
                     battle::EnemyBirdFlags, battle::TravelForFireToPlayerFlags, battle::Travel2Flags, battle::FrogFlags,
                     battle::TestingFlags>
        saved{battle::Freez, battle::WeaponsUpdate, battle::gunChoose, battle::EnemyM, battle::EnemyBird,
              battle::TravelForFireToPlayer, battle::travel2, battle::Frog, battle::Testing};
    // Kept apart from the tuple because the time scale belongs to the engine and not to a battle
    // struct.
    const float savedScale = engine::Time::timeScale;
};

TEST_F(BattleFlagsTest, ALevelStartClearsEveryRunningEffectWhateverNameSetIt) {
    // A flag redeclared as a static of its own would escape the reset: each owner name must be the shared one.
    struct Flag {
        const char* name;
        // Both columns are addresses. Comparing values would not do, since two separate flags that
        // are both false look equal.
        bool* owner;
        bool* shared;
    } running[] = {
        {"Freez::isFreezPanel", &Freez::isFreezPanel, &battle::Freez.isFreezPanel},
        {"Freez::isAgainFreeze", &Freez::isAgainFreeze, &battle::Freez.isAgainFreeze},
        {"Freez::isDynamite", &Freez::isDynamite, &battle::Freez.isDynamite},
        {"Freez::isMolotov", &Freez::isMolotov, &battle::Freez.isMolotov},
        {"Freez::isStop", &Freez::isStop, &battle::Freez.isStop},
        {"Freez::isOnlyFreeze", &Freez::isOnlyFreeze, &battle::Freez.isOnlyFreeze},
        {"Freez::isOnlyStop", &Freez::isOnlyStop, &battle::Freez.isOnlyStop},
        {"Freez::isBattery", &Freez::isBattery, &battle::Freez.isBattery},
        {"Freez::isAirstrike", &Freez::isAirstrike, &battle::Freez.isAirstrike},
        {"Freez::isOnlyAirStrike", &Freez::isOnlyAirStrike, &battle::Freez.isOnlyAirStrike},
        {"EnemyM::isFreezeOn", &EnemyM::isFreezeOn, &battle::EnemyM.isFreezeOn},
        {"EnemyBird::isEach", &EnemyBird::isEach, &battle::EnemyBird.isEach},
        {"TravelForFireToPlayer::isTravel", &TravelForFireToPlayer::isTravel, &battle::TravelForFireToPlayer.isTravel},
        {"travel2::isBirdFridge", &travel2::isBirdFridge, &battle::travel2.isBirdFridge},
        {"Frog::isLineDraw", &Frog::isLineDraw, &battle::Frog.isLineDraw},
    };
    for (const Flag& f : running) {
        // This address check is what catches a separate flag. The loop sets flags through the
        // owner's name and later reads the shared one, so a separate copy would stay true while
        // the shared flag reads false and passes.
        EXPECT_EQ(f.owner, f.shared) << f.name;
        *f.owner = true;
    }
    // A level may start while time is stopped, so startLevel() has to bring the scale back to 1
    // itself.
    engine::Time::timeScale = 0;

    // Runs without a world or a scene, so whatever changes below is the work of this call alone.
    BattleState::startLevel();

    for (const Flag& f : running) EXPECT_FALSE(*f.shared) << f.name;
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(BattleState::ended());
}

// The counterpart of the test above: values outside the running effects must come through
// startLevel() as they were. Clearing whole structs there would fail here.
TEST_F(BattleFlagsTest, ALevelStartLeavesWhatTheLevelsOwnComponentsReset) {
    // The picked explosive, the gun, the reload threshold and the aim are set by their components' first frames.
    Freez::kind = 4;
    // These are written under the owners' names and read back through battle::, so the checks also
    // depend on both names sharing one storage.
    gunChoose::gunIndex = 2;
    gunChoose::isShotgun = false;
    WeaponsUpdate::reloadClip = 1;
    WeaponsUpdate::underPanel = true;
    WeaponsUpdate::mousePosArrow = {3, 4};
    Testing::pos = {1, 2};

    BattleState::startLevel();

    EXPECT_EQ(battle::Freez.kind, 4);
    // Not set by this test. The field must still hold 5 after the reset, although startLevel()
    // clears other fields of the same struct.
    EXPECT_EQ(battle::Freez.destroySpeef, 5);
    EXPECT_EQ(battle::gunChoose.gunIndex, 2);
    EXPECT_FALSE(battle::gunChoose.isShotgun);
    EXPECT_EQ(battle::WeaponsUpdate.reloadClip, 1);
    EXPECT_TRUE(battle::WeaponsUpdate.underPanel);
    EXPECT_EQ(battle::WeaponsUpdate.mousePosArrow, engine::Vec2(3, 4));
    EXPECT_EQ(battle::Testing.pos, engine::Vec2(1, 2));
}

}  // namespace
