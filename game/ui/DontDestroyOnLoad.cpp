// The first kept object wins; later copies stay ordinary objects of their scenes.
#include "game/ui/DontDestroyOnLoad.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"

void DontDestroyOnLoad::awake() {
    if (Instance) return;
    engine::Object* root = &object();
    while (root->parent()) root = root->parent();
    root->keepOnLoad = true;
    Instance = this;
}

void DontDestroyOnLoad::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

EDGEGUARD_COMPONENT(DontDestroyOnLoad);
