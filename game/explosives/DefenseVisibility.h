// Owned defenses at the level start: shows them and sets the player's maximum health.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
}
class Player;

/// One per level. At its first frame the player's maximum health becomes 5000, or the
/// `playerHealth` of the last owned defense in list order.
class DefenseVisibility : public engine::Component {
public:
    struct Defense {
        /// Display name.
        std::string Name;
        /// Defense number in the stored key "OpenImageDefense" + index.
        int index = 0;
        /// Shown when the defense is owned.
        engine::Object* defense = nullptr;
        /// The player's maximum health while this defense is owned.
        int playerHealth = 0;
        static void reflect(engine::Fields<Defense>& f);
    };

    /// Player health when no defense is owned.
    static constexpr int kBaseHealth = 5000;

    std::vector<Defense> defenseList;
    /// The frog's tongue line and tongue, shown or hidden by whether the frog is owned.
    engine::Object* LineRendrer = nullptr;
    engine::Object* FrogTung = nullptr;

    void start() override;
    static void reflect(engine::Fields<DefenseVisibility>& f);

private:
    Player* player = nullptr;
};
