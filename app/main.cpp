// Edgeguard: the command line and the run.
#include <cstdio>

#include "app/Options.h"
#include "app/Runner.h"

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
    return app::run(options);
}
