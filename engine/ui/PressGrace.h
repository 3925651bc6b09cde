// A panel that appears on its own (a result panel) takes presses on its buttons only after a moment.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Object;

/// For `seconds` of unscaled time after its object is shown, a press on any button under it is
/// swallowed: the press counts as one on the interface (it fires nothing on the battlefield) but
/// presses no button. Taps still on their way at a panel that popped up under the finger then
/// cannot choose for the player.
class PressGrace : public Component {
public:
    float seconds = 0.5f;

    void awake() override;
    void onEnable() override;
    /// Whether the grace of its panel is still running.
    bool holding() const;
    /// The grace that holds a press on `o` (its own object or an ancestor's), or null.
    static const PressGrace* holdingAt(const Object& o);
    static void reflect(Fields<PressGrace>& f);

private:
    double shownAt_ = -1;
};

}  // namespace engine
