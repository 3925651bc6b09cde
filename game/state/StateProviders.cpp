// The score keeper's field of the state dump ("points"); the other level fields come from their components.
#include <nlohmann/json.hpp>

#include "game/level/GameMaster.h"
#include "game/state/StateSummary.h"

namespace {

// Written only while a level's score keeper is in the scene.
[[maybe_unused]] const bool registered = StateSummary::addStateProvider("GameMaster", [](nlohmann::json& s) {
    if (GameMaster::gm) s["points"] = GameMaster::points;
});

}  // namespace
