// Lane traveller: a bird that flies its waypoints.
#pragma once

#include "engine/core/Component.h"

class TravelForFireToPlayer : public engine::Component {
public:
    /// Birds are frozen: lane travellers stand still and fire birds skip their attacks.
    static inline bool isTravel = false;
};
