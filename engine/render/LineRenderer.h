// A straight line between two world points (the frog's tongue, battery lines).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LineRenderer : public Component {
public:
    /// World points; the line joins consecutive points.
    std::vector<Vec2> positions{Vec2{}, Vec2{}};
    float width = 0.1f;
    Color color = Color::white();
    int sortingOrder = 0;

    void SetPosition(int index, Vec2 p) {
        if (index >= 0 && index < static_cast<int>(positions.size())) positions[static_cast<std::size_t>(index)] = p;
    }
    Vec2 GetPosition(int index) const { return positions.at(static_cast<std::size_t>(index)); }
    static void reflect(Fields<LineRenderer>& f);
};

}  // namespace engine
