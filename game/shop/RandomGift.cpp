// Random gift chance per level and the gift request.
#include "game/shop/RandomGift.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/explosives/Freez.h"
#include "game/state/PrefsClass.h"

using engine::Log;

void RandomGift::awake() {
    randomNumber = engine::Random::range(0, 2);
    Log::info("Gift open Possibility : " + std::to_string(randomNumber));
    Instance = this;
    freeze = world().find<Freez>();
}

void RandomGift::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RandomGift::randomGiftGenenrate() {
    Log::info("method Call");
    if (randomNumber != 1) return;
    auto& store = world().store();
    for (int s = 1; s <= 4; ++s) Log::info(std::to_string(store.GetInt(PrefsClass::key(PrefsClass::equipExplosives, s))));
    int slot = engine::Random::range(1, 5);
    Log::info("gift :" + std::to_string(slot));
    // Minimal for now: granting the drawn slot's explosive needs the level's explosive button list
    // (its entries name the explosive and the gift picture); until that list exists nothing is granted.
}

void RandomGift::reflect(engine::Fields<RandomGift>& f) { f.field("opengift", &RandomGift::opengift); }

EDGEGUARD_COMPONENT(RandomGift);
