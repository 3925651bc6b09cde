// Opening the level gift: the item's store keys, the message or the hint, and the hand-over to completion.
#include "game/shop/Gift.h"

#include <algorithm>
#include <limits>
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

namespace {
constexpr int kGiftStock = 2;

/// A gift adds to what the player owns, never takes any away.
void addGiftStock(engine::ProgressStore& store, const std::string& key) {
    const long long sum = static_cast<long long>(store.GetInt(key)) + kGiftStock;
    store.SetInt(key, static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
}

/// Whether one of the slots 1..slots under `prefix` holds item n.
bool inSlot(const engine::ProgressStore& store, const std::string& prefix, int slots, int n) {
    for (int s = 1; s <= slots; ++s)
        if (store.GetInt(PrefsClass::key(prefix, s)) == n) return true;
    return false;
}
}  // namespace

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
            // Slot 2 when it was never set, otherwise slot 3 (replacing what it held); an item
            // already equipped keeps its slot, so no item fills two.
            if (!inSlot(store, P::equipWeapons, 3, n))
                store.SetInt(P::key(P::equipWeapons, store.GetInt(P::key(P::equipWeapons, 2)) == 0 ? 2 : 3), n);
            addGiftStock(store, P::key(P::NoOfWeapons, n));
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
            if (!inSlot(store, P::equipExplosives, 4, n)) store.SetInt(P::key(P::equipExplosives, slot), n);
            addGiftStock(store, P::key(P::NoOfExploisves, n));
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
