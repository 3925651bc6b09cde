// Level start: owned defenses shown, the player's maximum health set from them, the frog's tongue.
#include "game/explosives/DefenseVisibility.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/player/Player.h"
#include "game/state/PrefsClass.h"

namespace {
// The frog's defense number, used to build its stored key.
constexpr int kFrog = 2;
}

// Reads ownership from the progress store, where 1 under a defense's key means owned. The base
// health is written first so that owned defenses can replace it.
void DefenseVisibility::start() {
    engine::ProgressStore& store = world().store();
    player = world().find<Player>();
    if (!player) {
        engine::Log::error("DefenseVisibility: no Player in the scene; the player's health is not set");
    } else {
        // `Init()` must follow each change of the maximum, because it is what copies `Health` into
        // the current health.
        player->playerStats.Health = kBaseHealth;
        player->playerStats.Init();
    }
    // The order of the list decides, not the size of the value: owned entries with 6000 and then
    // 5500 leave the player at 5500.
    for (const Defense& d : defenseList) {
        if (store.GetInt(PrefsClass::key(PrefsClass::opnImageDefense, d.index)) != 1) continue;
        if (d.defense) d.defense->SetActive(true);
        if (player) {
            player->playerStats.Health = d.playerHealth;
            player->playerStats.Init();
        }
    }
    // Other stored values leave the tongue as the scene has it.
    int frog = store.GetInt(PrefsClass::key(PrefsClass::opnImageDefense, kFrog));
    // Unlike the loop above, which only shows objects, a stored 0 here also hides the line and the
    // tongue.
    if (frog == 0 || frog == 1) {
        if (LineRendrer) LineRendrer->SetActive(frog == 1);
        if (FrogTung) FrogTung->SetActive(frog == 1);
    }
}

void DefenseVisibility::Defense::reflect(engine::Fields<Defense>& f) {
    f.field("Name", &Defense::Name)
        .field("index", &Defense::index)
        .field("defense", &Defense::defense)
        .field("playerHealth", &Defense::playerHealth);
}

void DefenseVisibility::reflect(engine::Fields<DefenseVisibility>& f) {
    f.field("defenseList", &DefenseVisibility::defenseList)
        .field("LineRendrer", &DefenseVisibility::LineRendrer)
        .field("FrogTung", &DefenseVisibility::FrogTung);
}

EDGEGUARD_COMPONENT(DefenseVisibility);
