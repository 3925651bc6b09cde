// The --dump-state summary: what the game shows and holds at the end of a run.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

/// The state summary as JSON (keys sorted):
/// - "scene", "frame" (logic frames run), "gameTime", "timeScale";
/// - "levelNo", "totalEnemyinLevel", "enemy", "spawner", "points", "player": null unless a game
///   component fills them in through StateSummary (game/state/StateSummary.h);
/// - "tags": number of active objects per tag (untagged objects are not counted);
/// - "texts": object name -> text, for every active object with a Text;
/// - "panels": object name -> shown (active in the hierarchy), for every object, root or child,
///   whose name ends in "Panel" or "panel", shown or not.
/// Names in "texts" and "panels" that several objects share are written as each object's path
/// from its root ("Canvas/Coins/Text"), with " #2", " #3"... added if the paths clash too.
nlohmann::json stateSummary(engine::World& world, long long frame);

}  // namespace app
