// The window backend as the runner sees it: one place to wire it in.
#pragma once

#include <functional>
#include <string>

#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

/// Runs the loaded scene in a window until it quits, is closed or `options.frames` have run.
/// `notice` gives a line shown over the game while it is not empty. Returns the process exit code.
int runWindow(engine::World& world, const Options& options, std::function<std::string()> notice = {});

/// Writes a PNG of the world's current frame as a window of w × h pixels shows it. False, with
/// `error` set, when it cannot.
bool takeScreenshot(engine::World& world, const std::string& path, int w, int h, std::string& error);

}  // namespace app
