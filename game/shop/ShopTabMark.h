// Marks the showing catalogue's tab in the shop (Shop's we / ex / df).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class ShopTabMark : public engine::Component {
public:
    /// The weapons, explosives and defenses tabs' pictures and their marks, in that order.
    std::vector<engine::Image*> tabs;
    std::vector<engine::Object*> marks;
    /// The tint of the tabs not showing.
    engine::Color idle{0.62f, 0.55f, 0.5f, 1};
    void update() override;
    static void reflect(engine::Fields<ShopTabMark>& f);
};
