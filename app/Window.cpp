// The window backend as the runner uses it.
#include "app/Window.h"

#include "engine/render/headless/Screenshot.h"
#include "engine/render/sdl/WindowApp.h"

namespace app {

int runWindow(engine::World& world, const Options& options) {
    engine::WindowOptions window;
    window.frames = options.frames;
    return engine::runWindowed(world, window);
}

bool takeScreenshot(engine::World& world, const std::string& path, std::string& error) {
    if (engine::saveScreenshot(world, path)) return true;
    error = path + ": the screenshot could not be written";
    return false;
}

}  // namespace app
