// Releases the next level when it wakes (outside the level page), and holds the released level in memory.
#pragma once

#include "engine/core/Component.h"

class ButtonSetting : public engine::Component {
public:
    /// The highest released level as known in memory; 1 until loaded from the store.
    static inline int releasedLevelStatic = 1;
    void awake() override;
    /// Releases the level after the current one and counts the completion.
    void ButtonNextLevel();
    static void reflect(engine::Fields<ButtonSetting>& f);
};
