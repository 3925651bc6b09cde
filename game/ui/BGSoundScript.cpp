// Background music: the first player survives scene loads, later copies go, volume follows the scene.
#include "game/ui/BGSoundScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "game/state/PrefsClass.h"

void BGSoundScript::awake() {
    if (!audiosource) audiosource = object().get<engine::AudioSource>();
    if (instance && instance != this) {
        // A copy must neither restart nor stop the music that is playing: forget the clip before going.
        if (audiosource) {
            audiosource->playOnAwake = false;
            audiosource->clip.clear();
        }
        world().destroy(&object());
        return;
    }
    instance = this;
    engine::Object* root = &object();
    while (root->parent()) root = root->parent();
    root->keepOnLoad = true;
    if (audiosource && !audiosource->isPlaying()) audiosource->Play();
}

void BGSoundScript::update() {
    if (!audiosource) return;
    const std::string& scene = world().sceneName();
    bool menus = scene == "Menu" || scene == "LevelPage" || scene == PrefsClass::ShopNew;
    float v = menus ? kMenuVolume : kLevelVolume;
    if (audiosource->volume != v) audiosource->setVolume(v);
}

void BGSoundScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void BGSoundScript::reflect(engine::Fields<BGSoundScript>& f) { f.field("audiosource", &BGSoundScript::audiosource); }

EDGEGUARD_COMPONENT(BGSoundScript);
