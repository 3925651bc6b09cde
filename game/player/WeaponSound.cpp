// Numbered sound effects of the shots and throws.
#include "game/player/WeaponSound.h"

#include "game/ui/down3.h"

void playWeaponSound(int n) {
    if (down3::Instance) down3::Instance->soundPlay(n);
}
