// Escape on a shown panel: its close button's calls, or hiding it.
#include "game/ui/EscapeCloses.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

void EscapeCloses::update() {
    engine::Input& input = world().input();
    if (!input.keyDown(engine::Key::Escape)) return;
    input.consumeKey(engine::Key::Escape);
    engine::Button* b = closeButton ? closeButton->get<engine::Button>() : nullptr;
    if (b && b->interactable && closeButton->activeInHierarchy())
        b->onClick.invoke();
    else
        object().SetActive(false);
}

void EscapeCloses::reflect(engine::Fields<EscapeCloses>& f) { f.field("closeButton", &EscapeCloses::closeButton); }

EDGEGUARD_COMPONENT(EscapeCloses);
