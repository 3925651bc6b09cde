// Stand-in until the player branch lands: the gun-picture calls of the weapons.
#pragma once

#include "engine/core/Component.h"

class Player : public engine::Component {
public:
    static inline Player* Instance = nullptr;
    int shots = 0;
    bool idleShown = true, firingShown = false;

    void awake() override { Instance = this; }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void moveG(bool b) { idleShown = b; }
    void shootG(bool b) { firingShown = b; }
    void shootAnim() {
        ++shots;
        moveG(false);
        shootG(true);
    }
};
