// The throw target of dynamite and molotov.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Testing : public engine::Component {
public:
    /// Target point of the last explosive throw.
    static inline engine::Vec2 pos{0, 0};
};
