// The desktop settings panel: music and effects volume, fullscreen, the renderer.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

/// Sits on the panel's root object, which starts hidden; the menu's and the pause panel's settings
/// buttons call Open(), its Done button and Escape call Close(). Every change is stored at once
/// (PlayerSettings) and takes effect at once, except the renderer, which the next start uses.
class SettingsPanel : public engine::Component {
public:
    engine::Text* musicText = nullptr;
    engine::Text* effectsText = nullptr;
    engine::Text* fullscreenText = nullptr;
    engine::Text* rendererText = nullptr;
    /// Which renderer draws now and whether a change waits for the next start.
    engine::Text* noteText = nullptr;
    /// Volume step of one press, in percent.
    int step = 10;

    void Open();
    void Close();
    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void ToggleFullscreen();
    /// Automatic, then accelerated, then software, then automatic again.
    void NextRenderer();

    void awake() override;
    void update() override;
    static void reflect(engine::Fields<SettingsPanel>& f);

private:
    void refresh();
    bool fullscreenShown_ = false;
};
