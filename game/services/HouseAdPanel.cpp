// House ad overlay: the next tip card, kept across scene loads until closed.
#include "game/services/HouseAdPanel.h"

#include "engine/content/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

int HouseAdPanel::shown = 0;

void HouseAdPanel::start() {
    openedAt_ = engine::Time::unscaledTime;
    if (tips.empty()) return;
    // Cards go in turn rather than by the game's random source, which the battle's draws own.
    const Tip& tip = tips[static_cast<std::size_t>(shown++) % tips.size()];
    if (title) title->text = tip.title;
    if (body) body->text = tip.text;
    if (picture) picture->sprite = tip.picture;
}

void HouseAdPanel::update() {
    if (autoCloseSeconds > 0 && engine::Time::unscaledTime - openedAt_ >= autoCloseSeconds) Close();
}

void HouseAdPanel::Close() {
    if (object().removing()) return;
    if (closedFlag) *closedFlag = true;
    world().destroy(&object());
}

void HouseAdPanel::Tip::reflect(engine::Fields<Tip>& f) {
    f.field("title", &Tip::title).field("text", &Tip::text).field("picture", &Tip::picture);
}

void HouseAdPanel::reflect(engine::Fields<HouseAdPanel>& f) {
    f.field("autoCloseSeconds", &HouseAdPanel::autoCloseSeconds)
        .field("tips", &HouseAdPanel::tips)
        .field("title", &HouseAdPanel::title)
        .field("body", &HouseAdPanel::body)
        .field("picture", &HouseAdPanel::picture)
        .method("Close", &HouseAdPanel::Close);
}

EDGEGUARD_COMPONENT(HouseAdPanel);
