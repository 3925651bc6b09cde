// Life icons from the player's health.
#include "game/player/LifeFifths.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/Player.h"
#include "game/player/TimerForPlayLevels.h"

// Health is turned into a number of icons by rounding fifths up, and update repaints the tagged
// icons from that number every frame. With a maximum of 100, health 20 gives 199 / 100 = 1 and
// health 21 gives 204 / 100 = 2, while health above the maximum is held at 5.
int LifeFifths::fullIcons(int current, int maximum) {
    if (maximum <= 0 || current <= 0) return 0;
    return std::clamp((current * 5 + maximum - 1) / maximum, 1, 5);
}

void LifeFifths::update() {
    TimerForPlayLevels* row = TimerForPlayLevels::Instance;
    if (!row || !Player::Instance || row->timerClass.empty()) return;
    const PlayerStats& stats = Player::Instance->playerStats;
    const int want = fullIcons(stats.curHealth(), stats.Health);
    const TimerForPlayLevels::Timerclass& look = row->timerClass.front();
    static const engine::TagId kLife = engine::internTag("LevelLife");
    // Full icons first, in the row's order, so that the row reads like a bar.
    int i = 0;
    // An icon without a SpriteRenderer still takes up a place in the count.
    world().forEachWithTag(kLife, [&](engine::Object* o) {
        if (auto* sr = o->get<engine::SpriteRenderer>()) sr->sprite = i < want ? look.red : look.blank;
        ++i;
    });
}

void LifeFifths::reflect(engine::Fields<LifeFifths>&) {}

EDGEGUARD_COMPONENT(LifeFifths);
