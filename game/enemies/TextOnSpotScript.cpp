// Floating text: "+30" for points, " -5" for a loss, the given text otherwise; removed when its time is up.
#include "game/enemies/TextOnSpotScript.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

void TextOnSpotScript::start() {
    TextPrefab = object().getInChildren<engine::Text>();
    Timer = DestroyAfter;
}

void TextOnSpotScript::update() {
    const float dt = engine::Time::deltaTime;
    Timer -= dt;
    if (Timer < 0) world().destroy(&object());

    if (TextPrefab) {
        if (DisplayPoints > 0) TextPrefab->text = "+" + std::to_string(DisplayPoints);
        // A given text wins over the "+" text; a loss keeps its own.
        if (DisplayPoints < 0)
            TextPrefab->text = " " + std::to_string(DisplayPoints);
        else if (!DispalyText.empty())
            TextPrefab->text = DispalyText;
    }

    if (speed > 0) transform().translate({0, speed * dt});
}

void TextOnSpotScript::reflect(engine::Fields<TextOnSpotScript>& f) {
    f.field("DispalyText", &TextOnSpotScript::DispalyText)
        .field("DisplayPoints", &TextOnSpotScript::DisplayPoints)
        .field("speed", &TextOnSpotScript::speed)
        .field("DestroyAfter", &TextOnSpotScript::DestroyAfter);
}

EDGEGUARD_COMPONENT(TextOnSpotScript);
