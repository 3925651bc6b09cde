// Releases the next level when it wakes, and holds the released level in memory.
#pragma once

#include "engine/core/Component.h"

class ButtonSetting : public engine::Component {
public:
    /// The highest released level as known in memory; 1 until loaded from the store.
    static inline int releasedLevelStatic = 1;
};
