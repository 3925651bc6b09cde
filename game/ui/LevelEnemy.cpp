// Enemy gallery: silhouettes until revealed; revealing records the quick mission's bound.
#include "game/ui/LevelEnemy.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Image.h"
#include "game/state/PrefsClass.h"

using engine::Color;

// Paints each gallery picture white or black by its index against the stored level, and treats the
// hat picture alike for the indexes listed here. It all happens once, in start, which also leaves
// the serialNo of a revealed entry in the store.
bool LevelEnemy::hasHat(int index) {
    for (int h : {10, 13, 16, 35, 46, 51, 54, 57})
        if (index == h) return true;
    return false;
}

void LevelEnemy::start() {
    engine::ProgressStore& s = world().store();
    auto paint = [](engine::Image* i, Color c) {
        if (i) i->color = c;
    };
    for (const Enemy& e : enemy) {
        engine::Log::info("Level : " + std::to_string(s.GetInt(PrefsClass::Level)));
        // Index 1 shows at whatever level, and the continue also skips the write of opeEnemy.
        if (e.index == 1) {
            paint(e.img, Color::white());
            continue;
        }
        // With level 12 stored, index 12 is revealed and index 13 stays black, hat included.
        if (s.GetInt(PrefsClass::Level) < e.index) {
            paint(e.img, Color::black());
            if (hasHat(e.index)) paint(e.capImage, Color::black());
            continue;
        }
        paint(e.img, Color::white());
        // Each revealed entry overwrites the one before, so the last in list order stays, not the
        // highest serialNo.
        s.SetInt(PrefsClass::opeEnemy, e.serialNo);
        if (hasHat(e.index)) paint(e.capImage, Color::white());
    }
}

void LevelEnemy::QuickPlay() { world().loadScene("Level0"); }

void LevelEnemy::Enemy::reflect(engine::Fields<Enemy>& f) {
    f.field("Name", &Enemy::Name).field("serialNo", &Enemy::serialNo).field("img", &Enemy::img).field("capImage", &Enemy::capImage).field("index", &Enemy::index);
}

void LevelEnemy::reflect(engine::Fields<LevelEnemy>& f) { f.field("enemy", &LevelEnemy::enemy).method("QuickPlay", &LevelEnemy::QuickPlay); }

EDGEGUARD_COMPONENT(LevelEnemy);
