// The bat's firing schedule.
#include "game/enemies/BatFire.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/enemies/BatUpdate.h"
#include "game/enemies/travel2.h"

// Repeats shots at random intervals whose bound depends on the scene name. start() launches
// batFire(), which waits, fires through the gun and calls againShoot() for the next round; the
// chain ends once bu yields no gun. speedForScene() takes "Level" plus one or two digits:
// "Level15" builds n = 1, then 15, and gives 8, while "Level16" gives 4 and "Level61" gives -1.
int BatFire::speedForScene(const std::string& scene, int* levelNo) {
    if (scene == "QuickPlay") return 4;
    const std::string prefix = "Level";
    if (scene.size() <= prefix.size() || scene.size() > prefix.size() + 2 || scene.compare(0, prefix.size(), prefix) != 0) return -1;
    int n = 0;
    for (std::size_t i = prefix.size(); i < scene.size(); ++i) {
        char c = scene[i];
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    if (scene.size() == prefix.size() + 2 && scene[prefix.size()] == '0') return -1;  // "Level07" is no level
    if (n > 60) return -1;
    if (levelNo) *levelNo = n;
    return n <= 15 ? 8 : 4;
}

void BatFire::start() {
    if (!bu) bu = object().get<BatUpdate>();
    // The first wait is drawn before the scene sets the bound: it uses the bound earlier bats left.
    startRoutine(batFire());
    int n = 0;
    int speed = speedForScene(world().sceneName(), &n);
    if (speed < 0) return;
    batFireSpeed = speed;
    if (world().sceneName() == "QuickPlay") return;
    engine::Log::info((n <= 15 ? "if  i : " : "else if  i : ") + std::to_string(n));
}

engine::Routine BatFire::batFire() {
    co_await engine::wait(engine::Random::range(0, batFireSpeed));
    // Fetched after the wait, so no raw gun pointer is held across it.
    BatUpdate* gun = bu.get();
    if (!gun) co_return;
    // A shot due during a freeze is dropped, not postponed; the next wait starts all the same.
    if (!travel2::isBirdFridge) gun->Shoot();
    againShoot();
}

void BatFire::againShoot() { startRoutine(batFire()); }

void BatFire::reflect(engine::Fields<BatFire>& f) { f.field("bu", &BatFire::bu).method("againShoot", &BatFire::againShoot); }

EDGEGUARD_COMPONENT(BatFire);
