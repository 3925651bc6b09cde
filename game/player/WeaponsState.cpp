// The weapons' fields of the state dump: current gun, reload threshold, clip counts and the boost.
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/player/ListGunClip.h"
#include "game/player/Reapers.h"
#include "game/player/WeaponsUpdate.h"
#include "game/player/gunChoose.h"
#include "game/state/StateSummary.h"

namespace {

// "weapons": {"gunIndex", "reloadClip", "clips": [counts by gun], "boost": {"running", "secondsLeft"}},
// written while the scene has a clip manager.
[[maybe_unused]] const bool registered = StateSummary::addStateProvider("weapons", [](nlohmann::json& s) {
    engine::World* w = engine::World::current();
    ListGunClip* clips = w ? w->find<ListGunClip>() : nullptr;
    if (!clips) return;
    nlohmann::json counts = nlohmann::json::array();
    for (int g = 0; g < 4; ++g) {
        const ListGunClip::gunHealth* r = clips->record(g);
        counts.push_back(r ? nlohmann::json(r->counterClip) : nlohmann::json());
    }
    nlohmann::json weapons = {{"gunIndex", gunChoose::gunIndex}, {"reloadClip", WeaponsUpdate::reloadClip}, {"clips", counts}};
    if (Reapers* boost = w->find<Reapers>()) weapons["boost"] = {{"running", boost->running()}, {"secondsLeft", boost->secondsLeft()}};
    s["weapons"] = weapons;
});

}  // namespace
