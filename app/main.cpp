// Edgeguard: the command line and the run.
#include <cstdio>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/content/DataPaths.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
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
    return app::run(options);
}
