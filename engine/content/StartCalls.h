// Runs a list of content-bound calls once, when its object starts (scene cues that no logic triggers).
#pragma once

#include "engine/content/Registry.h"

namespace engine {

class StartCalls : public Component {
public:
    EventCalls onStart;

    void start() override { onStart.invoke(); }

    static void reflect(Fields<StartCalls>& f) { f.field("onStart", &StartCalls::onStart); }
};

}  // namespace engine
