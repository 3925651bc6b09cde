// Opening the level gift: the item's store keys, the message or the hint, and the hand-over to completion.
#include "game/shop/Gift.h"

#include <string>

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/explosives/Freez.h"
#include "game/level/WaveSpawner.h"
#include "game/shop/ShowOpenExplosives.h"
#include "game/shop/openGifts.h"
#include "game/state/PrefsClass.h"

using engine::Log;

void Gift::awake() {
    og = world().find<openGifts>();
    soe = world().find<ShowOpenExplosives>();
    freez = world().find<Freez>();
    if (text) text->text.clear();
    if (hand) hand->SetActive(false);
    if (enemyImage) enemyImage->SetActive(false);
}

void Gift::openGiftMethod(engine::Vec2 pos) {
    Log::info("Dynamite Open");
    auto& store = world().store();
    // The opened gift's first child shows the item of the last matching record.
    engine::Sprite shown;
    bool matched = false;
    if (!og) Log::error("Gift: no gift table (openGifts) in " + world().sceneName() + ".");
    if (og)
        for (const openGifts::AllGifts& g : og->allGifts) {
            if (!world().isSceneLoaded(g.levelName)) continue;
            matched = true;
            shown = g.giftSprite;
            // The hint teaches the first explosive, whatever this gift is.
            if (store.GetInt(PrefsClass::key(PrefsClass::openImageExplosives, 1)) != 0) {
                if (text) text->text = "Congratulations!!! \n" + g.name + " is opened";
            } else {
                handAnimationNtext("Drag and Drop \n onto Enemy", true);
            }
            award(g.shopIndex, g.shopItemsIndex);
        }
    if (soe) soe->openItems();
    if (freez) freez->ShowTextOnExplosives();
    engine::Object* opened = openGift ? engine::Instantiate(openGift, pos, 0) : nullptr;
    if (opened && matched && !opened->children().empty())
        if (auto* sr = opened->children().front()->get<engine::SpriteRenderer>()) sr->sprite = shown;
    if (gift) world().destroy(gift);
    gift = nullptr;
    if (auto* spawner = world().find<WaveSpawner>()) startRoutine(spawner->LevelComplete());
    else Log::error("Gift: no WaveSpawner in " + world().sceneName() + " to complete the level.");
}

bool Gift::award(int shopIndex, int n) {
    using P = PrefsClass;
    if (shopIndex < 1 || shopIndex > 3 || n < 1) {
        Log::error("Level gift of " + world().sceneName() + " names item " + std::to_string(n) + " of shop catalogue " +
                   std::to_string(shopIndex) + "; expected catalogue 1, 2 or 3 and an item from 1: nothing is opened.");
        return false;
    }
    auto& store = world().store();
    switch (shopIndex) {
        case 1:
            store.SetInt(P::key(P::opnImagwWeapons, n), 1);
            // Slot 2 when it was never set, otherwise slot 3 (replacing what it held).
            store.SetInt(P::key(P::equipWeapons, store.GetInt(P::key(P::equipWeapons, 2)) == 0 ? 2 : 3), n);
            store.SetInt(P::key(P::NoOfWeapons, n), 2);
            break;
        case 2: {
            store.SetInt(P::key(P::openImageExplosives, n), 1);
            // The first of slots 1..3 never set (an emptied slot holds 100 and counts as taken), else slot 4.
            int slot = 4;
            for (int s = 1; s <= 3; ++s)
                if (store.GetInt(P::key(P::equipExplosives, s)) == 0) {
                    slot = s;
                    break;
                }
            store.SetInt(P::key(P::equipExplosives, slot), n);
            store.SetInt(P::key(P::NoOfExploisves, n), 2);
            break;
        }
        default:
            store.SetInt(P::key(P::opnImageDefense, n), 1);
            break;
    }
    return true;
}

engine::Routine Gift::generate() {
    co_await engine::wait(0.5);
    Log::info("Gift Method");
    gift = engine::Instantiate(giftBox, {engine::Random::range(1.07f, 11.f), -5.f}, 0);
}

void Gift::handAnimationNtext(const std::string& s, bool isActive) {
    if (text) text->text = s;
    if (hand) hand->SetActive(isActive);
    if (enemyImage) enemyImage->SetActive(isActive);
}

void Gift::reflect(engine::Fields<Gift>& f) {
    f.field("giftBox", &Gift::giftBox)
        .field("openGift", &Gift::openGift)
        .field("text", &Gift::text)
        .field("hand", &Gift::hand)
        .field("enemyImage", &Gift::enemyImage)
        .field("image", &Gift::image)
        .method("generate", &Gift::generate);
}

EDGEGUARD_COMPONENT(Gift);
