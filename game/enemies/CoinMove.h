// A coin that flies to its target once told to.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class CoinMove : public engine::Component {
public:
    /// The point the coin flies to.
    engine::Object* target = nullptr;

    /// Starts the flight (the coin's animation or a button calls it).
    void moveT();
    void update() override;
    bool moving() const { return isMove; }
    static void reflect(engine::Fields<CoinMove>& f);

private:
    bool isMove = false;
};
