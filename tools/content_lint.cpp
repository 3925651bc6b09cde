// Content linter: loads every scene and template and checks the level scenes against the wave catalogue.
// Usage: content_lint [CONTENT_DIR]   exits 1 and prints each problem when something is wrong.
#include <cstdio>
#include <string>

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "game/level/ContentLint.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: content_lint [CONTENT_DIR]\n");
        return 2;
    }
    std::string root = argc == 2 ? argv[1] : engine::ContentLoader::defaultRoot();
    LintReport r = lintContent(root);
    if (std::string problem = engine::frameOrderProblem(); !problem.empty()) r.problems.push_back(problem);
    for (const std::string& p : r.problems) std::fprintf(stderr, "content_lint: %s\n", p.c_str());
    if (!r.ok()) {
        std::fprintf(stderr, "content_lint: %zu problem(s) in %s\n", r.problems.size(), root.c_str());
        return 1;
    }
    std::printf("content_lint: %d scenes, %d templates and %d levels checked in %s\n", r.scenes, r.templates, r.levels, root.c_str());
    return 0;
}
