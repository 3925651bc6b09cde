// Random gift chance per level and the gift request.
#include "game/shop/RandomGift.h"

#include <string>

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/ProgressStore.h"
#include "game/explosives/Freez.h"
#include "game/shop/ShowOpenExplosives.h"
#include "game/state/PrefsClass.h"

using engine::Log;

void RandomGift::awake() {
    // The upper bound is exclusive, so the draw gives 0 or 1. It is made once here, and every
    // later request in this level reads the same result.
    randomNumber = engine::Random::range(0, 2);
    Log::info("Gift open Possibility : " + std::to_string(randomNumber));
    Instance = this;
    showopenExplosives = world().find<ShowOpenExplosives>();
    freeze = world().find<Freez>();
}

void RandomGift::onDestroy() {
    // Clears the shared pointer only if it still points here; a newer instance may already have
    // taken it over in its own awake, and must not be lost.
    if (Instance == this) Instance = nullptr;
}

void RandomGift::randomGiftGenenrate() {
    Log::info("method Call");
    if (randomNumber != 1) return;
    auto& store = world().store();
    for (int s = 1; s <= 4; ++s) Log::info(std::to_string(store.GetInt(PrefsClass::key(PrefsClass::equipExplosives, s))));
    // Draws 1 to 4, matching the four slots logged above.
    int slot = engine::Random::range(1, 5);
    Log::info("gift :" + std::to_string(slot));
    if (!showopenExplosives) return;
    // The slot holds an item index, not a count. If slot 3 holds 2, the record with index 2
    // matches and its stock rises by one; a value that matches no record grants nothing.
    const int held = store.GetInt(PrefsClass::key(PrefsClass::equipExplosives, slot));
    for (const ShowOpenExplosives::ExplosivesShow& e : showopenExplosives->explosives) {
        if (e.index != held) continue;
        const std::string stock = PrefsClass::key(PrefsClass::NoOfExploisves, e.index);
        engine::addInt(store, stock, 1);
        // The stock is already raised, so a null object or one without children costs only the
        // picture.
        if (engine::Object* o = engine::Instantiate(opengift); o && !o->children().empty())
            if (auto* sr = o->children().front()->get<engine::SpriteRenderer>()) sr->sprite = e.giftSprite;
        Log::info(std::to_string(e.index));
        // Must follow the stock change, so that the counts shown include the new one.
        if (freeze) freeze->ShowTextOnExplosives();
    }
}

void RandomGift::reflect(engine::Fields<RandomGift>& f) {
    f.field("opengift", &RandomGift::opengift).method("randomGiftGenenrate", &RandomGift::randomGiftGenenrate);
}

EDGEGUARD_COMPONENT(RandomGift);
