// The onGui pass and the drawing calls it may make.
#include "engine/ui/Gui.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void Gui::DrawTexture(const UIRect::Rect& rect, const Sprite& texture, Color tint) {
    if (painter_) painter_->drawTexture(rect, texture, tint);
}

void Gui::drawPass(World& world, GuiPainter& painter) {
    GuiPainter* before = painter_;
    painter_ = &painter;
    // Index loops: onGui code may spawn objects or add components.
    const auto& objects = world.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Object* o = objects[i];
        if (o->removing() || !o->activeInHierarchy()) continue;
        const auto& comps = o->components();
        for (std::size_t k = 0; k < comps.size(); ++k)
            if (comps[k]->enabled) comps[k]->onGui();
    }
    painter_ = before;
}

}  // namespace engine
