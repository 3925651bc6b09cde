// Demo button: log line, store counter, label, bar, sound and a camera shake.
#include "game/ui/DemoClicker.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/CameraShake.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Answers a press by raising two counts, one held by the component and one in the store, then
// updates whichever of the label, bar, sound and shake are set. Label and bar follow the
// component's count, not the stored one.
void DemoClicker::Clicked() {
    ++clicks;
    engine::Log::info("Demo button clicked");
    if (world().hasStore()) {
        engine::ProgressStore& store = world().store();
        store.SetInt("DemoClicks", store.GetInt("DemoClicks") + 1);
    }
    if (label) label->text = "Clicks: " + std::to_string(clicks);
    // Empties by a tenth per click and refills on each tenth: 3 clicks give 0.7, 9 give 0.1 and 10
    // give 1.
    if (bar) bar->fillAmount = 1.f - static_cast<float>(clicks % 10) / 10.f;
    if (clickSound) clickSound->Play();
    if (shake) startRoutine(shake->Shake());
}

void DemoClicker::reflect(engine::Fields<DemoClicker>& f) {
    f.field("label", &DemoClicker::label)
        .field("bar", &DemoClicker::bar)
        .field("clickSound", &DemoClicker::clickSound)
        .field("shake", &DemoClicker::shake)
        .method("Clicked", &DemoClicker::Clicked);
}

EDGEGUARD_COMPONENT(DemoClicker);
