// Immediate-mode interface drawing for components' onGui: pictures stretched into design-pixel rectangles.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIRect.h"

namespace engine {

class World;

/// What a renderer offers to onGui code.
class GuiPainter {
public:
    virtual ~GuiPainter() = default;
    /// `rect` is in design pixels from the top-left corner of the 1280 × 720 screen.
    virtual void drawTexture(const UIRect::Rect& rect, const Sprite& texture, Color tint) = 0;
};

class Gui {
public:
    /// Draws a picture stretched into `rect` (design pixels, x and y from the top-left). Outside an
    /// interface drawing pass (headless frames) it does nothing. An empty sprite fills the rectangle
    /// with the tint.
    static void DrawTexture(const UIRect::Rect& rect, const Sprite& texture, Color tint = Color::white());
    /// The painter of the running pass, or null.
    static GuiPainter* painter() { return painter_; }
    /// Calls onGui on every active, enabled component, in creation order, with `painter` set.
    static void drawPass(World& world, GuiPainter& painter);

private:
    static inline GuiPainter* painter_ = nullptr;
};

}  // namespace engine
