// Opened-gift lifetime: a 3 s mark and removal 3.5 s after the first frame.
#include "game/shop/OpenMove.h"

#include "engine/content/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

void OpenMove::update() {
    myTimer += engine::Time::deltaTime;
    if (myTimer >= 3) {
        isDest = true;
        myTimer = 0;
    }
    // Every later request would come after this one and never win; one request is enough.
    if (!removalAsked_) {
        removalAsked_ = true;
        world().destroy(&object(), 3.5);
    }
}

void OpenMove::reflect(engine::Fields<OpenMove>& f) {
    f.field("target", &OpenMove::target).field("isDest", &OpenMove::isDest).field("myTimer", &OpenMove::myTimer);
}

EDGEGUARD_COMPONENT(OpenMove);
