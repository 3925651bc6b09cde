// Edgeguard: command line, backend choice and the main loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/sdl/WindowApp.h"

namespace {

const char* kUsage =
    "usage: edgeguard [--headless] [--scene NAME] [--frames N] [--seed S] [--store PATH|:memory:]\n";

struct Options {
    bool headless = false;
    std::string scene = "Menu";
    long long frames = -1;
    unsigned long long seed = 0;
    bool seedGiven = false;
    std::string store;
};

bool parseNumber(const char* s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return end && *end == '\0' && end != s;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        long long n = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--scene" && value(v)) o.scene = v;
        else if (a == "--frames" && value(v) && parseNumber(v, n) && n >= 0) o.frames = n;
        else if (a == "--seed" && value(v) && parseNumber(v, n)) {
            o.seed = static_cast<unsigned long long>(n);
            o.seedGiven = true;
        } else if (a == "--store" && value(v)) o.store = v;
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    engine::StderrSink stderrSink;
    engine::ScopedSink sink(stderrSink);
    engine::Random::seed(opt.seedGiven ? opt.seed : 1);
    engine::Time::reset();
    try {
        engine::World world;
        engine::ContentLoader& content = engine::ContentLoader::instance();
        content.attach(world);
        if (!world.loadSceneNow(opt.scene)) return 1;
        if (!opt.headless) {
            stderrSink.showInfo = true;
            engine::WindowOptions window;
            window.frames = opt.frames;
            return engine::runWindowed(world, window);
        }
        for (long long f = 0; (opt.frames < 0 || f < opt.frames) && !world.quitRequested(); ++f) world.step();
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 4;
    }
    return 0;
}
