// Enemy card: fills the panel from the kind's record when a revealed gallery entry is pressed.
#include "game/ui/EnemyCard.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/PrefsClass.h"

void EnemyCard::Show(int i) {
    if (i < 0 || i >= static_cast<int>(kinds.size()) || !panel) return;
    const Kind& k = kinds[static_cast<std::size_t>(i)];
    // The gallery's own rule: index 1 always shows, the others from the released level on.
    if (k.index != 1 && world().store().GetInt(PrefsClass::Level) < k.index) return;
    if (title) title->text = k.Name;
    if (body) body->text = k.info;
    if (picture) picture->sprite = k.picture;
    panel->SetActive(true);
}

void EnemyCard::Hide() {
    if (panel) panel->SetActive(false);
}

void EnemyCard::Kind::reflect(engine::Fields<Kind>& f) {
    f.field("Name", &Kind::Name).field("info", &Kind::info).field("picture", &Kind::picture).field("index", &Kind::index);
}

void EnemyCard::reflect(engine::Fields<EnemyCard>& f) {
    f.field("kinds", &EnemyCard::kinds)
        .field("panel", &EnemyCard::panel)
        .field("title", &EnemyCard::title)
        .field("body", &EnemyCard::body)
        .field("picture", &EnemyCard::picture)
        .method("Show", &EnemyCard::Show)
        .method("Hide", &EnemyCard::Hide);
}

EDGEGUARD_COMPONENT(EnemyCard);
