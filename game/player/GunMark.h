// Marks the current gun's button in the level: one mark per gun button, the current one shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class GunMark : public engine::Component {
public:
    /// In gun order (gunChoose.gunIndex 0 to 3).
    std::vector<engine::Object*> marks;
    void update() override;
    static void reflect(engine::Fields<GunMark>& f);
};
