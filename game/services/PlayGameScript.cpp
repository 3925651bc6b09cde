// Game services: the achievements list.
#include "game/services/PlayGameScript.h"

#include "engine/core/Log.h"

void PlayGameScript::ShowAchievementsUI() { engine::Log::info("Show achievements"); }
