// Logo fade on game time since the start, then "Menu".
#include "game/ui/PreLoader.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

using engine::Time;

// Ties one CanvasGroup's alpha to game time. Once start has shown it in full, update fades it out
// over the first second, leaves it at 0 until minimumLogoTime, fades it in over the next second
// and then loads "Menu". With the default of 3, alpha is 0 from t = 1 to t = 3 and reaches 1 at t
// = 4, when the scene is asked for.
void PreLoader::start() {
    fadeGroup = world().find<engine::CanvasGroup>();
    if (fadeGroup) fadeGroup->alpha = 1;
    float t = static_cast<float>(Time::time);
    loadTime = t < minimumLogoTime ? minimumLogoTime : t;
}

void PreLoader::update() {
    if (!fadeGroup || loading_) return;
    float t = static_cast<float>(Time::time);
    // The platform clamps opacity to 0..1.
    if (t < minimumLogoTime) fadeGroup->alpha = std::clamp(1 - t, 0.f, 1.f);
    if (t > minimumLogoTime && loadTime != 0) {
        fadeGroup->alpha = std::clamp(t - minimumLogoTime, 0.f, 1.f);
        if (fadeGroup->alpha >= 1) {
            // Ends all later updates at the check on top; without it the scene would be asked for
            // again in each frame until it changes.
            loading_ = true;
            world().loadScene("Menu");
            engine::Log::info("Change the Scene..");
        }
    }
}

void PreLoader::reflect(engine::Fields<PreLoader>& f) {
    f.field("fadeGroup", &PreLoader::fadeGroup).field("minimumLogoTime", &PreLoader::minimumLogoTime);
}

EDGEGUARD_COMPONENT(PreLoader);
