// Stored settings: reading with defaults and clamps, writing only what changed.
#include "game/ui/PlayerSettings.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/store/ProgressStore.h"

// Keeps the player's volumes, screen mode, renderer and window size in the store under these keys,
// with no copy held here. Setters write through put, and getters bring odd stored values back to
// usable ones. Only the volume setters also apply the change, by passing both volumes to the audio
// mix.
const std::string PlayerSettings::MusicVolume = "MusicVolume";
const std::string PlayerSettings::EffectsVolume = "EffectsVolume";
const std::string PlayerSettings::Fullscreen = "Fullscreen";
const std::string PlayerSettings::Renderer = "Renderer";
const std::string PlayerSettings::WindowWidth = "WindowWidth";
const std::string PlayerSettings::WindowHeight = "WindowHeight";

namespace {

constexpr int kWindowed = 1, kFull = 2;

// A missing key means full volume, while a stored 0 stays silent; a stored 250 reads as 100.
int percent(const engine::ProgressStore& store, const std::string& key) {
    return store.HasKey(key) ? std::clamp(store.GetInt(key), 0, 100) : 100;
}

// A write that changes nothing is left out, so that looking at the panel leaves the store alone.
void put(engine::ProgressStore& store, const std::string& key, int value) {
    // Without the HasKey test, a first value equal to what GetInt gives for a missing key would
    // never be stored.
    if (!store.HasKey(key) || store.GetInt(key) != value) store.SetInt(key, value);
}

}  // namespace

int PlayerSettings::musicVolume(const engine::ProgressStore& store) { return percent(store, MusicVolume); }
int PlayerSettings::effectsVolume(const engine::ProgressStore& store) { return percent(store, EffectsVolume); }

void PlayerSettings::setMusicVolume(engine::ProgressStore& store, int p) {
    put(store, MusicVolume, std::clamp(p, 0, 100));
    // Runs after the write, because applyVolumes reads both volumes back from the store.
    applyVolumes(store);
}

void PlayerSettings::setEffectsVolume(engine::ProgressStore& store, int p) {
    put(store, EffectsVolume, std::clamp(p, 0, 100));
    applyVolumes(store);
}

void PlayerSettings::applyVolumes(const engine::ProgressStore& store) {
    engine::Audio::setMix(static_cast<float>(musicVolume(store)) / 100.f, static_cast<float>(effectsVolume(store)) / 100.f);
}

// Any stored value other than kFull counts as windowed.
bool PlayerSettings::fullscreen(const engine::ProgressStore& store) { return store.GetInt(Fullscreen) == kFull; }
void PlayerSettings::setFullscreen(engine::ProgressStore& store, bool on) { put(store, Fullscreen, on ? kFull : kWindowed); }

engine::RendererKind PlayerSettings::renderer(const engine::ProgressStore& store) {
    int v = store.GetInt(Renderer);
    // setRenderer stores the enum's own number, so 1 and 2 here must stay in step with
    // RendererKind; other values fall back to Auto.
    return v == 1 ? engine::RendererKind::Accelerated : v == 2 ? engine::RendererKind::Software : engine::RendererKind::Auto;
}

void PlayerSettings::setRenderer(engine::ProgressStore& store, engine::RendererKind kind) { put(store, Renderer, static_cast<int>(kind)); }

bool PlayerSettings::windowSize(const engine::ProgressStore& store, int& w, int& h) {
    // Both keys are needed; on false, w and h keep what the caller put in them.
    if (!store.HasKey(WindowWidth) || !store.HasKey(WindowHeight)) return false;
    // The limits apply on reading, not on writing: a stored 100 by 100 comes back as 320 by 180.
    w = std::clamp(store.GetInt(WindowWidth), 320, 16384);
    h = std::clamp(store.GetInt(WindowHeight), 180, 16384);
    return true;
}

void PlayerSettings::setWindowSize(engine::ProgressStore& store, int w, int h) {
    // One bad side rejects the pair, so the stored size stays whole.
    if (w <= 0 || h <= 0) return;
    put(store, WindowWidth, w);
    put(store, WindowHeight, h);
}
