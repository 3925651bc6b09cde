// Takes its text child at the first frame and does nothing else.
#include "game/enemies/TextOnSpotScriptRandom.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

void TextOnSpotScriptRandom::start() { TextPrefab = object().getInChildren<engine::Text>(); }

void TextOnSpotScriptRandom::reflect(engine::Fields<TextOnSpotScriptRandom>& f) {
    f.field("DispalyText", &TextOnSpotScriptRandom::DispalyText)
        .field("DisplayPoints", &TextOnSpotScriptRandom::DisplayPoints)
        .field("speed", &TextOnSpotScriptRandom::speed);
}

EDGEGUARD_COMPONENT(TextOnSpotScriptRandom);
