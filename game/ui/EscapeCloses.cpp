// Escape on a shown panel: the topmost one's close button's calls, or hiding it.
#include "game/ui/EscapeCloses.h"

#include <vector>

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTree.h"

namespace {

// The shown panel drawn on top of the others (a card over its gallery), else `fallback`.
EscapeCloses& topmost(engine::World& world, EscapeCloses& fallback) {
    std::vector<engine::UiNode> nodes;
    engine::UiTree::collect(world, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (auto* e = it->object->get<EscapeCloses>(); e && e->enabled) return *e;
    return fallback;
}

}  // namespace

void EscapeCloses::update() {
    engine::Input& input = world().input();
    if (!input.keyDown(engine::Key::Escape)) return;
    input.consumeKey(engine::Key::Escape);
    topmost(world(), *this).close();
}

void EscapeCloses::close() {
    engine::Button* b = closeButton ? closeButton->get<engine::Button>() : nullptr;
    if (b && b->interactable && closeButton->activeInHierarchy())
        b->onClick.invoke();
    else
        object().SetActive(false);
}

void EscapeCloses::reflect(engine::Fields<EscapeCloses>& f) { f.field("closeButton", &EscapeCloses::closeButton); }

EDGEGUARD_COMPONENT(EscapeCloses);
