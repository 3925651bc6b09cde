// Cross-checks of the content that the loader cannot make alone: level scenes against the wave catalogue.
#pragma once

#include <string>
#include <vector>

struct LintReport {
    /// One line per problem, each naming the file it is in.
    std::vector<std::string> problems;
    int scenes = 0;
    int templates = 0;
    int levels = 0;
    bool ok() const { return problems.empty(); }
};

/// Loads every scene and template under `contentRoot`, reads the wave catalogue, builds each level
/// scene and checks that every wave position its catalogue rows use holds an enemy template with an
/// enemy tag and a positive rate, that it has spawn points and a level controller, and that a gift
/// level's gift list (when the scene has one) names it. Uses its own loader; restores the game's.
LintReport lintContent(const std::string& contentRoot);
