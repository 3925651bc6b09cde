// Ground-enemy touches on an explosive object.
#include "game/player/Dynamite_Up.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

// Logs a line when the collider entering the trigger belongs to an object tagged "enemy", and
// changes nothing else.
void Dynamite_Up::onTriggerEnter(engine::Collider2D& c) {
    static const engine::TagId kEnemy = engine::internTag("enemy");
    if (c.object().compareTag(kEnemy)) engine::Log::info("ENEMY...........");
}

EDGEGUARD_COMPONENT(Dynamite_Up);
