// Playing a numbered sound effect through the level's effect player, when there is one.
#pragma once

/// `down3::Instance->soundPlay(n)`; silent when the scene has no effect player.
void playWeaponSound(int n);
