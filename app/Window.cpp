// The window backend as the runner uses it, with the player's stored window settings.
#include "app/Window.h"

#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/render/headless/Screenshot.h"
#include "engine/render/sdl/WindowApp.h"
#include "engine/store/ProgressStore.h"
#include "game/ui/PlayerSettings.h"

namespace app {

int runWindow(engine::World& world, const Options& options, std::function<std::string()> notice) {
    engine::ProgressStore& store = world.store();
    engine::WindowOptions window;
    window.frames = options.frames;
    window.profileFrames = options.frameProfile ? 600 : 0;
    window.fullscreen = PlayerSettings::fullscreen(store);
    // A renderer given in the options wins over the stored one for this run and is not written
    // back here.
    window.renderer = options.rendererGiven ? options.renderer : PlayerSettings::renderer(store);
    window.fitScreen = PlayerSettings::windowSize(store, window.width, window.height);
    // The callback holds the store by reference, so the world must outlive every call of it.
    window.sizeChanged = [&store](int w, int h) { PlayerSettings::setWindowSize(store, w, h); };
    PlayerSettings::applyVolumes(store);
    window.notice = std::move(notice);
    // The exit code is kept until the fullscreen state has been compared with the stored one. The
    // setting is written only if the two differ, so a run without a change leaves it alone.
    int code = engine::runWindowed(world, window);
    // F11 changes the stored choice as the settings panel does.
    if (engine::Display::fullscreen() != PlayerSettings::fullscreen(store)) PlayerSettings::setFullscreen(store, engine::Display::fullscreen());
    return code;
}

bool takeScreenshot(engine::World& world, const std::string& path, int w, int h, std::string& error) {
    // `error` is touched only on failure and names the path, so the caller can print it as it
    // stands.
    if (engine::saveScreenshot(world, path, w, h)) return true;
    error = path + ": the screenshot could not be written";
    return false;
}

}  // namespace app
