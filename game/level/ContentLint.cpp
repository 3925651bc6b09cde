// The content linter's checks: every scene and template loads; level scenes fit the wave catalogue.
#include "game/level/ContentLint.h"

#include <algorithm>
#include <set>

#include "engine/content/ContentError.h"
#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "game/level/WaveCatalogue.h"
#include "game/level/WaveSpawner.h"
#include "game/level/timer.h"
#include "game/shop/openGifts.h"

namespace {

/// Every wave position a level's rows name, with where it is named.
struct Use {
    // Checks content in two passes: the catalogue, templates and scenes are loaded one by one,
    // then the level scenes are opened in a private world and compared with the wave positions the
    // catalogue names. Content errors and mismatches are collected in the report instead of ending
    // the run, so one bad file does not hide the next. The second pass needs a catalogue that
    // loaded.
    int position;
    std::string where;
};

// Flattens a level's steps into a list of positions, each with a phrase for the message. Repeated
// positions stay in, so each place that names a missing record gets its own line.
std::vector<Use> usesOf(const LevelWaves& l) {
    std::vector<Use> out;
    auto add = [&](const WaveGroup& g, const std::string& where) {
        // A quick group is left out because its position is drawn at run time; the record count
        // check in `checkLevel` covers it instead.
        if (g.quick) return;
        out.push_back({g.record, where});
        // A group can take its rate from a different record, and both must exist. Record 4 with
        // rate record 7 in step 2 gives two entries, "step 2" and "step 2 (rate)"; equal numbers
        // give one.
        if (g.rateRecord != g.record) out.push_back({g.rateRecord, where + " (rate)"});
    };
    for (std::size_t s = 0; s < l.steps.size(); ++s) {
        for (const WaveAction& a : l.steps[s].actions)
            if (a.kind == WaveAction::Kind::Group) add(a.group, "step " + std::to_string(s));
        if (const auto* tl = l.timeline(static_cast<int>(s)))
            for (std::size_t e = 0; e < tl->size(); ++e) add((*tl)[e].group, "extra spawn " + std::to_string(e) + " of step " + std::to_string(s));
    }
    return out;
}

const std::set<std::string>& enemyTags() {
    static const std::set<std::string> tags{"enemy", "enemyBird", "Cannon"};
    return tags;
}

// Returns early only where later checks would have nothing to work on: no scene, no single spawner
// or no catalogue entry. Other problems are noted and the checks go on.
void checkLevel(int n, engine::World& world, const WaveCatalogue& cat, int quickRecords, LintReport& r) {
    std::string scene = "Level" + std::to_string(n);
    std::string file = "scenes/" + scene + ".json";
    auto problem = [&](const std::string& m) { r.problems.push_back(file + ": " + m); };
    try {
        if (!world.loadSceneNow(scene)) {
            problem("missing level scene");
            return;
        }
    } catch (const engine::ContentError& e) {
        r.problems.push_back(e.what());
        return;
    }
    // Counts a level once its scene has loaded, even if the checks below find problems in it.
    ++r.levels;
    auto spawners = world.findAll<WaveSpawner>();
    if (spawners.size() != 1) {
        problem("expected one WaveSpawner, found " + std::to_string(spawners.size()));
        return;
    }
    if (world.findAll<timer>().size() != 1) problem("expected one timer");
    const WaveSpawner& ws = *spawners[0];
    if (ws.spawnPoints.empty()) problem("the WaveSpawner has no spawn points");
    for (std::size_t i = 0; i < ws.spawnPoints.size(); ++i)
        if (!ws.spawnPoints[i]) problem("spawn point " + std::to_string(i) + " is null");
    for (std::size_t p = 0; p < ws.waves.size(); ++p) {
        const WaveSpawner::Wave& w = ws.waves[p];
        std::string at = "wave record " + std::to_string(p);
        if (!w.enemy) {
            problem(at + " has no enemy template");
            // The tag and rate checks read the template's recipe and name, so a record without a
            // template cannot go on to them.
            continue;
        }
        const std::string& tag = w.enemy.recipe->roots.at(0).tag;
        if (!enemyTags().count(tag)) problem(at + " (" + w.enemy.name() + ") is tagged \"" + tag + "\", not \"enemy\", \"enemyBird\" or \"Cannon\"");
        // Written as a negated comparison so that a rate that is not a number is reported along
        // with zero and negative ones.
        if (!(w.rate > 0)) problem(at + " (" + w.enemy.name() + ") has rate " + logNumber(w.rate) + "; a run needs a rate above 0");
    }
    const LevelWaves* l = cat.level(n);
    if (!l) return;
    // Positions count from 0, so one equal to the record count is already out of range: 12 records
    // cover 0 to 11, and position 12 is reported.
    for (const Use& u : usesOf(*l))
        if (u.position >= static_cast<int>(ws.waves.size()))
            problem("wave position " + std::to_string(u.position) + " used by " + u.where + " of the catalogue's level " +
                    std::to_string(n) + " has no record (the scene has " + std::to_string(ws.waves.size()) + ")");
    bool quick = std::any_of(l->steps.begin(), l->steps.end(), [](const WaveStep& s) {
        return std::any_of(s.actions.begin(), s.actions.end(), [](const WaveAction& a) { return a.kind == WaveAction::Kind::Group && a.group.quick; });
    });
    if (quick && static_cast<int>(ws.waves.size()) < quickRecords)
        problem("the quick mission may draw any of the " + std::to_string(quickRecords) + " positions the levels use, but the scene has " +
                std::to_string(ws.waves.size()) + " wave records");
    // The gift entry must match both the scene name and the level number. A scene without an
    // `openGifts` is not reported.
    if (l->giftLevel)
        if (const auto* og = world.find<openGifts>()) {
            bool listed = std::any_of(og->allGifts.begin(), og->allGifts.end(),
                                      [&](const openGifts::AllGifts& g) { return g.levelName == scene && g.index == n; });
            if (!listed) problem("gift level without an entry for " + scene + " in its gift list (openGifts.allGifts)");
        }
}

}  // namespace

LintReport lintContent(const std::string& contentRoot) {
    LintReport r;
    engine::ContentLoader loader(contentRoot);
    // Kept so that the caller's loader can be put back at the end; `loader` is a local, and the
    // global instance must not go on pointing to it after the return.
    engine::ContentLoader* previous = &engine::ContentLoader::instance();
    engine::ContentLoader::setInstance(&loader);
    WaveCatalogue::reset();

    // Stays empty if loading throws, which skips the level checks below while templates and scenes
    // are still tried.
    WaveCatalogue cat;
    try {
        cat = WaveCatalogue::load(contentRoot);
    } catch (const engine::ContentError& e) {
        r.problems.push_back(e.what());
    }
    for (const std::string& path : loader.templatePaths()) {
        ++r.templates;
        try {
            loader.templ(path);
        } catch (const engine::ContentError& e) {
            r.problems.push_back(e.what());
        }
    }
    for (const std::string& name : loader.sceneNames()) {
        ++r.scenes;
        try {
            loader.scene(name);
        } catch (const engine::ContentError& e) {
            r.problems.push_back(e.what());
        }
    }
    if (!cat.empty()) {
        // The quick mission draws below the gallery's highest serial number: the highest position used, plus one.
        int quickRecords = 0;
        // Goes through all the levels before the first is checked, since any of them can raise the
        // number: a highest position of 17 means 18 records are needed.
        for (int n = 0; n < WaveCatalogue::kLevels; ++n)
            if (const LevelWaves* l = cat.level(n))
                for (const Use& u : usesOf(*l)) quickRecords = std::max(quickRecords, u.position + 1);
        engine::CaptureSink quiet;  // the levels' own start-up lines are not the linter's output
        engine::ScopedSink sink(quiet);
        // Declared before the world, which keeps a pointer to it; locals are destroyed in reverse
        // order, so the store outlives the world.
        engine::MemoryStore store;
        engine::World world;
        world.setStore(&store);
        loader.attach(world);
        for (int n = 0; n < WaveCatalogue::kLevels; ++n) checkLevel(n, world, cat, quickRecords, r);
    }
    WaveCatalogue::reset();
    // By now the block above has ended and its world is gone, so the levels were loaded and torn
    // down with the linter's own loader in place.
    engine::ContentLoader::setInstance(previous);
    return r;
}
