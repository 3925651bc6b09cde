// The input probe: event log lines and counters in the store.
#include "app/InputProbe.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/store/ProgressStore.h"

void InputProbe::update() {
    engine::ProgressStore& store = world().store();
    for (const engine::InputEvent& e : world().input().frameEvents()) {
        std::string line = "probe ";
        if (e.type == engine::InputEvent::KeyPress) {
            line += std::string("key ") + engine::keyName(e.key);
        } else {
            // Pointer events carry a screen position, so it goes through the main camera, or
            // through Input's own conversion while no camera is set; a scene without a camera
            // still logs world units.
            engine::Vec2 w = engine::Camera::main ? engine::Camera::main->ScreenToWorldPoint(e.screen)
                                                  : engine::Input::screenToWorld(e.screen);
            line += e.type == engine::InputEvent::Down ? "down " : e.type == engine::InputEvent::Up ? "up " : "move ";
            line += engine::InputRecorder::number(w.x) + " " + engine::InputRecorder::number(w.y);
        }
        // Every event takes one draw whatever its type, so a lost or extra event in a replay also
        // shifts the r of the lines after it.
        line += " r=" + std::to_string(engine::Random::range(0, 1000000));
        engine::Log::info(line);
        // Counted per event, not per frame: three events in one frame make three writes and raise
        // the counter by three.
        store.SetInt("probeEvents", store.GetInt("probeEvents") + 1);
    }
}

void InputProbe::clicked() {
    engine::ProgressStore& store = world().store();
    // The count continues from what the store holds, so N does not restart at 1 with a store that
    // already has clicks.
    int n = store.GetInt("probeClicks") + 1;
    store.SetInt("probeClicks", n);
    engine::Log::info("probe click " + std::to_string(n));
}

void InputProbe::reflect(engine::Fields<InputProbe>& f) { f.method("clicked", &InputProbe::clicked); }

EDGEGUARD_COMPONENT(InputProbe);
