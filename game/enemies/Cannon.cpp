// The rolling goblin cannon.
#include "game/enemies/Cannon.h"

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/level/GameMaster.h"
#include "game/player/Player.h"

// Rolls a body left with a constant push, hurts the player on contact and breaks up when shot.
// fixedUpdate() applies the force, update() removes the object past x = -20, and both contact
// callbacks feed hitPlayer(). DamageEnemy() works on the health that is prepared here through
// Init().
void Cannon::start() {
    stats.Init();
    rb = object().get<engine::Rigidbody2D>();
}

void Cannon::fixedUpdate() {
    if (rb) rb->addForce({kPush, 0});
}

void Cannon::update() {
    if (transform().position().x < -20) world().destroy(&object());
}

void Cannon::onCollisionEnter(const engine::Collision2D& collision) {
    if (engine::Object* other = collision.object()) hitPlayer(*other);
}

void Cannon::onTriggerEnter(engine::Collider2D& other) { hitPlayer(other.object()); }

// Has no cooldown: each reported contact passes on the full damage, so two contacts at the default
// 50 ask for 100.
void Cannon::hitPlayer(engine::Object& other) {
    static const engine::TagId playerTag = engine::internTag("Player");
    if (!other.compareTag(playerTag)) return;
    engine::Log::info("cannon collides with player");
    Player* player = other.get<Player>();
    if (!player) {
        engine::Log::error("No player found by cannon");
        return;
    }
    engine::Log::info("sending damage from cnnon to player");
    player->DamageTaken(damage);
}

void Cannon::DamageEnemy(int d) {
    stats.curHealth(stats.curHealth() - d);
    engine::Log::info("Damage received by cannon");
    // A hit that arrives while removal is already under way ends here, so it spawns no second
    // debris.
    if (stats.curHealth() > 0 || object().removing()) return;
    if (pieces) world().destroy(engine::Instantiate(pieces, transform().position(), 0), 1.0);
    GameMaster::KillEnemy(&object());
}

void Cannon::reflect(engine::Fields<Cannon>& f) { f.field("stats", &Cannon::stats).field("damage", &Cannon::damage).field("pieces", &Cannon::pieces); }

EDGEGUARD_COMPONENT(Cannon);
