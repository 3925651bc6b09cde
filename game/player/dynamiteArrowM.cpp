// Thrown explosives: spin, burst at the target's x, time limit.
#include "game/player/dynamiteArrowM.h"

#include <charconv>
#include <string>

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/state/BattleFlags.h"

namespace {

constexpr float kSpinPerFrame = 10;
constexpr double kBlastLife = 1;

// Shortest text that reads back as the same float ("3.5", "-2", "0.1").
std::string shortest(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

const engine::Template* blastFor(const std::vector<engine::Template>& spark, int k) {
    if (k < 0 || k >= static_cast<int>(spark.size())) return nullptr;
    const engine::Template& t = spark[static_cast<std::size_t>(k)];
    return t ? &t : nullptr;
}

}  // namespace

void dynamiteArrowM::awake() {
    durationF = engine::Time::time + duration;
    thrownKind_ = battle::Freez.kind;
}

void dynamiteArrowM::update() {
    transform().rotate(kSpinPerFrame);
    engine::Log::infoWith([] { return "TEsting : " + shortest(battle::Testing.pos.x); });
    if (battle::Testing.pos.x < transform().position().x && !object().removing()) burst();
    if (engine::Time::time >= durationF) world().destroy(&object());
}

void dynamiteArrowM::burst() {
    engine::Log::info("Position");
    world().destroy(&object());
    engine::Log::infoWith([] { return "FRee.Kind : " + std::to_string(battle::Freez.kind); });
    // A kind picked up since the throw that has no blast of its own bursts as the thrown one.
    const engine::Template* blast = blastFor(spark, battle::Freez.kind);
    if (!blast) blast = blastFor(spark, thrownKind_);
    if (!blast) return;
    if (engine::Object* o = engine::Instantiate(*blast, transform().position(), 0)) world().destroy(o, kBlastLife);
}

void dynamiteArrowM::reflect(engine::Fields<dynamiteArrowM>& f) {
    f.field("step", &dynamiteArrowM::step).field("spark", &dynamiteArrowM::spark);
}

EDGEGUARD_COMPONENT(dynamiteArrowM);
