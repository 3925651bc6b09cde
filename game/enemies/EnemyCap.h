// The pictures of an enemy's cap; templates carry it, nothing reads it yet.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

class EnemyCap : public engine::Component {
public:
    std::vector<engine::Image*> capImage;
    static void reflect(engine::Fields<EnemyCap>& f);
};
