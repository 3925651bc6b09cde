// Pause toggle: time scale 0 with the pause panel, or back to 1.
#include "game/ui/PauseBtn.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/state/BattleState.h"

using engine::Time;

void PauseBtn::update() {
    if (world().input().keyDown(engine::Key::Escape)) paus();
}

void PauseBtn::paus() {
    // Inert once the level is won or lost: the result panel stays until one of its buttons is used.
    if (BattleState::ended()) return;
    if (Time::timeScale == 0) {
        if (canvas && canvas->activeSelf()) canvas->SetActive(false);
        Time::timeScale = 1;
        engine::Log::info("resumed");
    } else {
        Time::timeScale = 0;
        engine::Log::info("paused");
        if (canvas && !canvas->activeSelf()) canvas->SetActive(true);
    }
}

void PauseBtn::reflect(engine::Fields<PauseBtn>& f) { f.field("canvas", &PauseBtn::canvas).method("paus", &PauseBtn::paus); }

EDGEGUARD_COMPONENT(PauseBtn);
