// Stand-in until the birds branch lands: the bat missile's removal the player calls.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

class BatArrowM1 : public engine::Component {
public:
    void destroyBullet() { world().destroy(&object()); }
};
