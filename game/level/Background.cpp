// Background 0 for levels 0-15, 1 for 16-29, 2 for 30-45, 3 for 46-60; a random one in "QuickPlay".
#include "game/level/Background.h"

#include "engine/content/Registry.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/timer.h"
#include "game/state/PrefsClass.h"

// Looks for a loaded level scene by name and swaps the background sprite to match its number. The
// quick play draw comes last, so it would override a level's choice.
void Background::start() {
    if (!timer || !timer->bgImage) return;
    auto set = [this](int i) {
        // An index past the end of `img` leaves the sprite unchanged: with two images, level 30
        // asks for index 2 and keeps the scene's own background.
        if (i >= 0 && i < static_cast<int>(timer->img.size())) timer->bgImage->sprite = timer->img[static_cast<std::size_t>(i)];
    };
    for (int i = 0; i <= 60; ++i) {
        if (!world().isSceneLoaded(PrefsClass::key(PrefsClass::Level, i))) continue;
        set(i <= 15 ? 0 : i <= 29 ? 1 : i <= 45 ? 2 : 3);
    }
    if (world().isSceneLoaded("QuickPlay") && !timer->img.empty()) set(engine::Random::range(0, static_cast<int>(timer->img.size())));
}

void Background::reflect(engine::Fields<Background>& f) { f.field("timer", &Background::timer); }

EDGEGUARD_COMPONENT(Background);
