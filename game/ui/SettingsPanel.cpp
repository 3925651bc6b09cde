// Settings panel: each button changes one stored setting and the panel shows the stored values.
#include "game/ui/SettingsPanel.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/ui/Text.h"
#include "game/ui/PlayerSettings.h"

namespace {

// Turns button presses into stored settings and stored settings into label text. Each volume,
// fullscreen or renderer handler works out the new value, writes it through PlayerSettings and
// ends in refresh, which reads the store and the Display again and rewrites the labels. The labels
// are therefore never a source of values. The one thing remembered is fullscreenShown_, by which
// update notices a switch made elsewhere.
std::string percentText(int p) { return std::to_string(p) + " %"; }

// Auto leaves the switch and shares the return below it, so a value that matches no case also gets
// a label.
const char* rendererLabel(engine::RendererKind k) {
    switch (k) {
        case engine::RendererKind::Accelerated: return "Accelerated";
        case engine::RendererKind::Software: return "Software";
        case engine::RendererKind::Auto: break;
    }
    return "Automatic";
}

// Each label is optional: a text that was not assigned is skipped and the others are still filled
// in.
void show(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

void SettingsPanel::awake() { refresh(); }

void SettingsPanel::update() {
    // F11 switches fullscreen behind the panel's back: keep the shown choice true.
    if (engine::Display::fullscreen() != fullscreenShown_) refresh();
}

// Rebuilds all five labels from the current values, so it may be called at any time and as often
// as needed.
void SettingsPanel::refresh() {
    const engine::ProgressStore& store = world().store();
    show(musicText, percentText(PlayerSettings::musicVolume(store)));
    show(effectsText, percentText(PlayerSettings::effectsVolume(store)));
    // Taken from the display, not from the store, so that the label tells what is on screen. It
    // must be saved here: update compares against it and would otherwise refresh in every frame
    // after a switch.
    fullscreenShown_ = engine::Display::fullscreen();
    show(fullscreenText, fullscreenShown_ ? "On" : "Off");
    engine::RendererKind kind = PlayerSettings::renderer(store);
    show(rendererText, rendererLabel(kind));
    const std::string& inUse = engine::Display::rendererInUse();
    std::string note = inUse.empty() ? "No window: nothing is drawn." : "Drawing with: " + inUse + ".";
    // Compares the choice with the renderer asked for, not with the one in use, because Automatic
    // has to end up as some concrete renderer. If Automatic was asked for and Software is now
    // stored, the note announces the next start; choosing Automatic again brings back the plain
    // "Drawing with" note. Without a window the first note stays, whatever is chosen.
    if (!inUse.empty() && kind != engine::Display::rendererAsked()) note = "Now " + inUse + "; the choice applies at the next start.";
    show(noteText, note);
}

// The values may have changed while the panel was hidden, so they are read again on each opening.
void SettingsPanel::Open() {
    object().SetActive(true);
    refresh();
}

void SettingsPanel::Close() { object().SetActive(false); }

// The result may leave the range, since the setter clamps it: at 5 percent with a step of 10, -5
// is passed and 0 is stored. The other three volume handlers rely on the same clamp.
void SettingsPanel::MusicDown() {
    PlayerSettings::setMusicVolume(world().store(), PlayerSettings::musicVolume(world().store()) - step);
    refresh();
}

void SettingsPanel::MusicUp() {
    PlayerSettings::setMusicVolume(world().store(), PlayerSettings::musicVolume(world().store()) + step);
    refresh();
}

void SettingsPanel::EffectsDown() {
    PlayerSettings::setEffectsVolume(world().store(), PlayerSettings::effectsVolume(world().store()) - step);
    refresh();
}

void SettingsPanel::EffectsUp() {
    PlayerSettings::setEffectsVolume(world().store(), PlayerSettings::effectsVolume(world().store()) + step);
    refresh();
}

// Flips what the display shows now, not the stored choice, so a press after F11 still goes the
// other way. Should the display switch only after this refresh, update sees the difference and
// refreshes again.
void SettingsPanel::ToggleFullscreen() {
    bool on = !engine::Display::fullscreen();
    engine::Display::requestFullscreen(on);
    PlayerSettings::setFullscreen(world().store(), on);
    refresh();
}

void SettingsPanel::NextRenderer() {
    // Steps through the kinds by number and wraps at the end: 2 becomes 3 % 3 = 0. This counts on
    // RendererKind having exactly three values, numbered 0 to 2; a new kind needs a new divisor.
    auto next = static_cast<engine::RendererKind>((static_cast<int>(PlayerSettings::renderer(world().store())) + 1) % 3);
    PlayerSettings::setRenderer(world().store(), next);
    refresh();
}

void SettingsPanel::reflect(engine::Fields<SettingsPanel>& f) {
    f.field("musicText", &SettingsPanel::musicText)
        .field("effectsText", &SettingsPanel::effectsText)
        .field("fullscreenText", &SettingsPanel::fullscreenText)
        .field("rendererText", &SettingsPanel::rendererText)
        .field("noteText", &SettingsPanel::noteText)
        .field("step", &SettingsPanel::step)
        .method("Open", &SettingsPanel::Open)
        .method("Close", &SettingsPanel::Close)
        .method("MusicDown", &SettingsPanel::MusicDown)
        .method("MusicUp", &SettingsPanel::MusicUp)
        .method("EffectsDown", &SettingsPanel::EffectsDown)
        .method("EffectsUp", &SettingsPanel::EffectsUp)
        .method("ToggleFullscreen", &SettingsPanel::ToggleFullscreen)
        .method("NextRenderer", &SettingsPanel::NextRenderer);
}

EDGEGUARD_COMPONENT(SettingsPanel);
