// The level's weapon and explosive buttons, shown only for the items held in the equip slots.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Object;
}

class ShowOpenExplosives : public engine::Component {
public:
    struct weaponsShow {
        /// The level's button of one weapon.
        engine::Object* weapons = nullptr;
        /// That weapon's shop item index.
        int index = 0;
        static void reflect(engine::Fields<weaponsShow>& f);
    };
    struct ExplosivesShow {
        /// The level's button of one explosive.
        engine::Object* Explosives = nullptr;
        /// That explosive's shop item index (its type).
        int index = 0;
        /// Shown on a random gift of this explosive.
        engine::Sprite giftSprite;
        static void reflect(engine::Fields<ExplosivesShow>& f);
    };
    std::vector<weaponsShow> weapons;
    std::vector<ExplosivesShow> explosives;

    void awake() override;
    /// Shows each button whose item sits in one of the examined equip slots and hides the others.
    /// A list of n entries examines slots 1 .. n - 1 (four weapon entries cover the three weapon
    /// slots, five explosive entries the four explosive slots); a single entry is left as it is.
    void openItems();

    static void reflect(engine::Fields<ShowOpenExplosives>& f);
};
