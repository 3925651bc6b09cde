// The level's score keeper: its points, the score label, and the coins they become.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class GameMaster : public engine::Component {
public:
    /// The scene's score keeper, set when it starts.
    static inline GameMaster* gm = nullptr;
    /// The level's points: 0 at each level start, raised by SetScore, paid into "TotalCoins" by setCoins.
    static inline int points = 0;
    int coin = 0;
    /// Shows `points`.
    engine::Text* _GameScore = nullptr;
    engine::Object* playerPrefab = nullptr;
    engine::Object* enemyPrefab = nullptr;
    static inline engine::Object* text = nullptr;
    int spawnDelay = 2;

    void awake() override;
    void start() override {}
    void update() override {}
    void onDestroy() override;

    /// Adds `p` to the level's points and shows the total.
    void SetScore(int p);
    /// Adds the level's points to "TotalCoins"; points stay, so a second call pays them again.
    static void setCoins();
    void resetScore();
    /// Removes the object of a killed enemy.
    static void KillEnemy(engine::Object* t);
    /// Removes the player's object (any component of it, normally the Player).
    static void KillPlayer(engine::Component* player);

    static void reflect(engine::Fields<GameMaster>& f);
};
