// Fuzz entry points: each feeds arbitrary bytes to one parser and swallows its reported errors.
#include "tests/fuzz/FuzzTargets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/Loader.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "game/level/WaveCatalogue.h"

namespace fuzz {

namespace {

// A parser that accepts something must leave it usable: these checks turn a silent mistake into a crash.
void require(bool condition) {
    // Aborting ends the process, so a catch block in the targets cannot swallow it, and unlike
    // assert it still works when NDEBUG is defined.
    if (!condition) std::abort();
}

void checkGroup(const WaveGroup& g) {
    require(g.a >= 0 && g.b >= 0);
    require(g.rate > 0);
    // The two record indexes may be negative only in a quick group.
    require(g.quick || (g.record >= 0 && g.rateRecord >= 0));
}

}  // namespace

void contentLoader(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and kept for the later inputs of the same process.
    static engine::ContentLoader loader(engine::ContentLoader::defaultRoot());
    std::string text(reinterpret_cast<const char*>(data), size);
    // The try block sits inside the loop, so bytes rejected as a scene are still tried as a
    // template.
    for (bool isTemplate : {false, true}) {
        try {
            auto recipe = loader.compileText("fuzz.json", text, isTemplate);
            // What compiles must also build.
            engine::World world;
            engine::ContentLoader::build(world, *recipe);
            world.step();
        } catch (const engine::ContentError&) {
        }
    }
}

void waveCatalogue(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    WaveCatalogue catalogue;
    try {
        catalogue = WaveCatalogue::parse("catalogue.txt", text);
    } catch (const engine::ContentError&) {
        return;
    }
    require(!catalogue.empty());
    // Starts one below the first level and ends one past the last, because level() must return
    // null exactly there.
    for (int n = -1; n <= WaveCatalogue::kLevels; ++n) {
        const LevelWaves* level = catalogue.level(n);
        require((level != nullptr) == (n >= 0 && n < WaveCatalogue::kLevels));
        if (!level) continue;
        require(level->totalA >= 0 && level->totalB >= 0);
        require(level->timelines.size() == level->steps.size());
        for (int s = -1; s <= static_cast<int>(level->steps.size()); ++s) {
            const auto* timeline = level->timeline(s);
            if (!timeline) continue;
            // Only a step marked extra may have a timeline. An extra step without one is not
            // reported here.
            require(level->steps[static_cast<std::size_t>(s)].extra);
            for (const TimelineEntry& e : *timeline) {
                require(e.wait >= 0);
                checkGroup(e.group);
                // With quick ruled out, checkGroup has already required both record indexes to be
                // non-negative.
                require(!e.group.quick);
            }
        }
        for (const WaveStep& step : level->steps) {
            require(!step.actions.empty());
            for (const WaveAction& a : step.actions)
                if (a.kind == WaveAction::Kind::Group) checkGroup(a.group);
        }
    }
}

void inputScript(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // No try block here: an exception from the parser would escape and count as a crash.
    engine::InputScript script = engine::parseInputScript(text, "input.txt");
    long long last = 0;
    for (const engine::ScriptEvent& e : script.events) {
        // Starting from 0, this rejects negative frames as well as events out of order. The frame
        // list below relies on that order.
        require(e.frame >= last);
        require(std::isfinite(e.pos.x) && std::isfinite(e.pos.y));
        last = e.frame;
    }

    // A button and a world object to aim clicks and drags at.
    engine::World world;
    engine::Object* button = world.createObject("Play");
    button->add<engine::UIRect>();
    button->add<engine::Button>();
    world.createObject("Enemy");
    script.checkNames([](const std::string& name) { return name == "Play" || name == "Enemy"; });

    // The frames to step: those that carry events, and the frames a drag goes on for after its own.
    std::vector<long long> due;
    for (const engine::ScriptEvent& e : script.events) {
        const long long end = e.kind == engine::ScriptEvent::Kind::Drag ? e.frame + engine::kDragMoveFrames + 1 : e.frame;
        // Starting after the last listed frame keeps overlapping drags from listing a frame twice.
        // Gaps are skipped, so events at frames 10 and 1000000 cost two steps, and the cap of 4000
        // bounds long scripts.
        for (long long f = std::max(e.frame, due.empty() ? 0 : due.back() + 1); f <= end && due.size() < 4000; ++f)
            due.push_back(f);
    }
    // The events are moved out here, so the frame list had to be built before this line.
    engine::InputScriptPlayer player(std::move(script.events));
    player.warn = [](const std::string&) {};
    for (long long f : due) {
        player.pushFrame(world, f);
        world.step();
    }
}

}  // namespace fuzz
