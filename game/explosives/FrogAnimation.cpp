// Publishes the frog's animation controller.
#include "game/explosives/FrogAnimation.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"

void FrogAnimation::start() {
    anim = object().get<engine::Animator>();
    if (!anim) engine::Log::error("FrogAnimation on \"" + object().name + "\": no Animator");
}

void FrogAnimation::onDestroy() {
    // The static must not outlive the scene's frog.
    if (anim && &anim->object() == &object()) anim = nullptr;
}

void FrogAnimation::reflect(engine::Fields<FrogAnimation>&) {}

EDGEGUARD_COMPONENT(FrogAnimation);
