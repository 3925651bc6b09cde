// Skipping the logo: the first press or key loads "Menu" at once.
#include "game/ui/LogoSkip.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

void LogoSkip::update() {
    const engine::Input& input = world().input();
    if (loading_ || !(input.pointerDown() || input.anyKeyDown())) return;
    loading_ = true;
    world().loadScene("Menu");
    engine::Log::info("Logo skipped");
}

void LogoSkip::reflect(engine::Fields<LogoSkip>&) {}

EDGEGUARD_COMPONENT(LogoSkip);
