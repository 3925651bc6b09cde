// A real level with its explosive buttons, real enemy templates and scripted drags.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/content/Loader.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UIRect.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"
#include "game/enemies/TravelForFireToPlayer.h"
#include "game/enemies/travel2.h"
#include "game/explosives/Battery.h"
#include "game/explosives/DrawLine.h"
#include "game/explosives/Freez.h"
#include "game/explosives/Frog.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace explosives_test {

/// Every flag the explosives, enemies and the frog share, as at the start of a run.
inline void resetExplosiveFlags() {
    Freez::kind = 0;
    Freez::isFreezPanel = Freez::isAgainFreeze = Freez::isDynamite = Freez::isMolotov = false;
    Freez::isStop = Freez::isOnlyFreeze = Freez::isOnlyStop = Freez::isBattery = false;
    Freez::isAirstrike = Freez::isOnlyAirStrike = false;
    EnemyM::isFreezeOn = false;
    TravelForFireToPlayer::isTravel = false;
    travel2::isBirdFridge = false;
    Frog::isLineDraw = false;
    Frog::pos = {};
    DrawLine::isOne = false;
    Battery::isOne = false;
}

class ExplosivesTest : public weapons_test::WeaponsLevelTest {
protected:
    void SetUp() override {
        WeaponsLevelTest::SetUp();
        resetExplosiveFlags();
    }
    void TearDown() override {
        resetExplosiveFlags();
        WeaponsLevelTest::TearDown();
    }

    /// Loads the level with the spawner stopped, every explosive button shown and `stock` of each.
    void loadLevel(int stock = 3, const std::string& scene = "Level3") {
        for (int t = 1; t <= 7; ++t) store.SetInt("NoOfExplosives" + std::to_string(t), stock);
        load(scene, [this] { showButtons(); });
        freez = world.find<Freez>();
        ASSERT_NE(freez, nullptr);
    }
    void showButtons() {
        for (int t = 1; t <= 7; ++t)
            if (engine::Object* b = button(t)) b->SetActive(true);
    }
    engine::Object* button(int type) const { return byName("ExplosivesCanvas/ExplosiveButton" + std::to_string(type)); }
    std::string countShown(int type) const { return textOf("ExplosivesCanvas/ExplosiveButton" + std::to_string(type) + "/Count"); }
    int stock(int type) const { return store.GetInt("NoOfExplosives" + std::to_string(type)); }

    /// Presses the button of `type`, moves the pointer to the world point `to` over `moves`
    /// frames and releases it there; each event is one frame.
    void drag(int type, engine::Vec2 to, int moves = 5) {
        press(type);
        move(type, to, moves);
        releaseAt(to);
    }
    void press(int type) {
        engine::Object* b = button(type);
        ASSERT_NE(b, nullptr) << "no button of type " << type;
        world.input().push({engine::InputEvent::Down, b->get<engine::UIRect>()->screenRect().center()});
        world.step();
    }
    void move(int type, engine::Vec2 to, int moves) {
        const engine::Vec2 from = button(type)->get<engine::UIRect>()->screenRect().center();
        const engine::Vec2 end = engine::worldToScreenPoint(to);
        for (int k = 1; k <= moves; ++k) {
            world.input().push({engine::InputEvent::Move, from + (end - from) * (static_cast<float>(k) / static_cast<float>(moves))});
            world.step();
        }
    }
    void releaseAt(engine::Vec2 to) {
        world.input().push({engine::InputEvent::Up, engine::worldToScreenPoint(to)});
        world.step();
    }
    /// A drag that stays over the button row and lets go there.
    void dragAndCancel(int type) {
        engine::Object* b = button(type);
        ASSERT_NE(b, nullptr);
        const engine::Vec2 at = b->get<engine::UIRect>()->screenRect().center();
        world.input().push({engine::InputEvent::Down, at});
        world.step();
        world.input().push({engine::InputEvent::Move, at + engine::Vec2{30, 40}});
        world.step();
        world.input().push({engine::InputEvent::Up, at + engine::Vec2{30, 40}});
        world.step();
    }

    /// A copy of a real enemy template at `p`, woken.
    engine::Object* spawn(const std::string& prefab, engine::Vec2 p) {
        return engine::Instantiate(engine::loadTemplate("prefab/enemies/" + prefab), p, 0);
    }
    engine::Object* clone(const std::string& name) const {
        for (engine::Object* o : world.objects())
            if (!o->removing() && o->name == name + "(Clone)") return o;
        return nullptr;
    }

    /// On the road, right of the player.
    static constexpr engine::Vec2 kRoad{4, -6};

    Freez* freez = nullptr;
};

}  // namespace explosives_test
