// Gun mark: follows gunChoose.gunIndex every frame.
#include "game/player/GunMark.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "game/player/gunChoose.h"

// Shows the mark whose place in the list equals the current gun index and hides the others; null
// entries are skipped, and an index outside the list hides all.
void GunMark::update() {
    for (std::size_t g = 0; g < marks.size(); ++g)
        if (marks[g]) marks[g]->SetActive(static_cast<int>(g) == gunChoose::gunIndex);
}

void GunMark::reflect(engine::Fields<GunMark>& f) { f.field("marks", &GunMark::marks); }

EDGEGUARD_COMPONENT(GunMark);
