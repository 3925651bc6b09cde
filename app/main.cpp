// Edgeguard: the command line and the run.
#include <cstdio>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/content/Registry.h"
#include "engine/content/DataPaths.h"

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // In the browser the window loop leaves run() by unwinding to the page's event loop and keeps
    // using run()'s frame (its world and store) afterwards. A frame here with something to destroy
    // would catch that unwinding and give run()'s frame up, so nothing here lives on the stack.
    static app::Options options;
    static std::string error;
#else
    app::Options options;
    std::string error;
#endif
    if (!app::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "edgeguard: %s\n%s", error.c_str(), app::usage());
        return app::kExitBadCommandLine;
    }
    if (options.help) {
        std::fputs(app::usage(), stdout);
        return app::kExitDone;
    }
    if (const engine::DataPaths& data = engine::DataPaths::get(); !data.found()) {
        std::fprintf(stderr, "edgeguard: %s\n", data.missingMessage().c_str());
        return app::kExitFailed;
    }
    if (std::string problem = engine::frameOrderProblem(); !problem.empty()) {
        std::fprintf(stderr, "edgeguard: %s\n", problem.c_str());
        return app::kExitFailed;
    }
    return app::run(options);
}
