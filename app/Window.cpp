// The window backend is not built yet: both calls say so.
#include "app/Window.h"

#include <cstdio>

namespace app {

int runWindow(engine::World&, const Options&) {
    std::fputs("edgeguard: window backend not built yet; run with --headless\n", stderr);
    return 1;
}

bool takeScreenshot(engine::World&, const std::string& path, std::string& error) {
    error = path + ": screenshot backend not built yet";
    return false;
}

}  // namespace app
