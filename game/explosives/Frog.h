// The frog defense that bites birds with its tongue.
#pragma once

#include "engine/core/Component.h"

class Frog : public engine::Component {
public:
    /// The frog's tongue is out towards a bird.
    static inline bool isLineDraw = false;
};
