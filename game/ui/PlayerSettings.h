// The desktop settings a player changes in the settings panel, kept in the progress store.
#pragma once

#include <string>

#include "engine/render/Display.h"

namespace engine {
class ProgressStore;
}

/// Volumes are whole percent 0..100 (absent: 100); "Fullscreen" is 1 windowed, 2 fullscreen
/// (absent: windowed); "Renderer" is a RendererKind (absent: automatic); the window's size is in
/// screen points (absent: the default size). Out-of-range stored values read as the nearest valid.
struct PlayerSettings {
    static const std::string MusicVolume;
    static const std::string EffectsVolume;
    static const std::string Fullscreen;
    static const std::string Renderer;
    static const std::string WindowWidth;
    static const std::string WindowHeight;

    static int musicVolume(const engine::ProgressStore& store);
    static int effectsVolume(const engine::ProgressStore& store);
    /// Clamp to 0..100, store, and set the mix (applyVolumes).
    static void setMusicVolume(engine::ProgressStore& store, int percent);
    static void setEffectsVolume(engine::ProgressStore& store, int percent);
    /// Sets the audio mix from the stored volumes (effects also scale interface sounds).
    static void applyVolumes(const engine::ProgressStore& store);

    static bool fullscreen(const engine::ProgressStore& store);
    static void setFullscreen(engine::ProgressStore& store, bool on);
    static engine::RendererKind renderer(const engine::ProgressStore& store);
    static void setRenderer(engine::ProgressStore& store, engine::RendererKind kind);
    /// False when no size is stored.
    static bool windowSize(const engine::ProgressStore& store, int& w, int& h);
    static void setWindowSize(engine::ProgressStore& store, int w, int h);
};
