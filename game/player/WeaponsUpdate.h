// Weapon firing: the fire test, aim, interval and shots, and its shared flags.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class WeaponsUpdate : public engine::Component {
public:
    /// Fire permission: the held pointer has been over the battlefield or an enemy since the last accepted tap.
    static inline bool underPanel = false;
    /// The pointer's world position at the last shot.
    static inline engine::Vec2 mousePosArrow{0, 0};
    /// Reload tick threshold in seconds: 3 normally, 1 while a reload boost runs.
    static inline int reloadClip = 3;
    /// Never set; cleared every frame by the acid-rain trigger component.
    static inline bool isFire = false;
};
