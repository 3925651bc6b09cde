// Gift gallery pictures by the released level.
#include "game/ui/LevelGiftEnemy.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Image.h"
#include "game/state/PrefsClass.h"

// Chooses the open or closed sprite of each gift once, at start, from the stored level; entries
// without an image are skipped.
void LevelGiftEnemy::start() {
    for (const GiftNEnemy& g : giftEnemy) {
        if (!g.img) continue;
        // A gift opens one level past its index: with index 5, a stored level of 5 gives close and
        // 6 gives open.
        g.img->sprite = world().store().GetInt(PrefsClass::Level) < g.index + 1 ? g.close : g.open;
    }
}

void LevelGiftEnemy::GiftNEnemy::reflect(engine::Fields<GiftNEnemy>& f) {
    f.field("Name", &GiftNEnemy::Name).field("img", &GiftNEnemy::img).field("close", &GiftNEnemy::close).field("open", &GiftNEnemy::open).field("index", &GiftNEnemy::index);
}

void LevelGiftEnemy::reflect(engine::Fields<LevelGiftEnemy>& f) { f.field("giftEnemy", &LevelGiftEnemy::giftEnemy); }

EDGEGUARD_COMPONENT(LevelGiftEnemy);
