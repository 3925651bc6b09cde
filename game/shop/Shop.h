// The shop's tabs: one catalogue shown at a time, and the coin total.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class Shop : public engine::Component {
public:
    engine::Object* Weapons = nullptr;
    engine::Object* explosive = nullptr;
    engine::Object* Defense = nullptr;
    engine::Text* coinText = nullptr;
    /// Which catalogue is showing: we = 1, ex = 2, df = 3 when on, 0 when off.
    static inline int we = 0, ex = 0, df = 0;

    void awake() override;
    void update() override;
    void WeaponsM();
    void ExplosivesM();
    void DefenseM();
    /// Back where the player came from (the shop's back button and Escape): the level page from it
    /// or from a level, else the menu.
    void Back();
    static void reflect(engine::Fields<Shop>& f);

private:
    void showCoins();
};
