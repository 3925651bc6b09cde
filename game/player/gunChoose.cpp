// Gun changes: the current gun, the gun pictures and the player's idle pose.
#include "game/player/gunChoose.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/Player.h"
#include "game/player/WeaponsUpdate.h"

// Keeps one current gun: each button method clears underPanel, sets isShotgun and hands its index
// to select, which records it, puts the player back in the idle pose and shows the gun's picture.
// gunIndex, isShotgun and underPanel are references into shared battle state, so a change here is
// seen by other readers at once.
void gunChoose::start() {
    _1ShotGun();
    p = world().find<Player>();
}

void gunChoose::_1ShotGun() {
    isShotgun = true;
    WeaponsUpdate::underPanel = false;
    // select poses the player through p, so the lookup has to come first.
    p = world().find<Player>();
    select(0);
}

void gunChoose::_2M16() {
    WeaponsUpdate::underPanel = false;
    select(1);
    isShotgun = false;
}

void gunChoose::_3FlameOver() {
    WeaponsUpdate::underPanel = false;
    select(2);
    isShotgun = false;
}

void gunChoose::_4CrossBow() {
    WeaponsUpdate::underPanel = false;
    select(3);
    isShotgun = false;
}

void gunChoose::select(int index) {
    gunIndex = index;
    if (Player* pl = p.get()) {
        pl->moveG(true);
        pl->shootG(false);
    }
    // A gun without a picture still becomes current; both renderers then keep the sprite they had.
    if (index < static_cast<int>(guns.size())) {
        const engine::Sprite& s = guns[static_cast<std::size_t>(index)];
        if (srMove) srMove->sprite = s;
        if (srShoot) srShoot->sprite = s;
    }
}

void gunChoose::reflect(engine::Fields<gunChoose>& f) {
    f.field("srMove", &gunChoose::srMove)
        .field("srShoot", &gunChoose::srShoot)
        .field("guns", &gunChoose::guns)
        .method("_1ShotGun", &gunChoose::_1ShotGun)
        .method("_2M16", &gunChoose::_2M16)
        .method("_3FlameOver", &gunChoose::_3FlameOver)
        .method("_4CrossBow", &gunChoose::_4CrossBow);
}

EDGEGUARD_COMPONENT(gunChoose);
