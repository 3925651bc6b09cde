// The run: outputs opened first, the seed, the input script, the store, the start scene, the loop, the dumps.
#include "app/Runner.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/CampaignJournal.h"
#include "app/ContentNames.h"
#include "app/SceneClock.h"
#include "app/StateDump.h"
#include "app/Window.h"
#include "app/WriteAckLog.h"
#include "engine/audio/Audio.h"
#include "engine/content/ContentError.h"
#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/store/ProgressStore.h"

namespace app {

namespace {

void say(const std::string& text) { std::fprintf(stderr, "edgeguard: %s\n", text.c_str()); }

/// A file written at exit, opened (truncated) before the run so that a bad path fails early.
/// "-" is standard output.
class OutputFile {
public:
    bool open(const std::string& path, std::string& error) {
        path_ = path;
        if (path == "-") {
            file_ = stdout;
            return true;
        }
        file_ = std::fopen(path.c_str(), "w");
        if (!file_) error = path + ": cannot write: " + std::strerror(errno);
        return file_ != nullptr;
    }
    bool isOpen() const { return file_ != nullptr; }
    bool write(const std::string& text) {
        if (!file_) return false;
        bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
        if (!ok) say(path_ + ": write failed: " + std::strerror(errno));
        return ok;
    }
    ~OutputFile() {
        if (file_ && file_ != stdout) std::fclose(file_);
    }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
};

std::uint64_t clockSeed() {
    auto now = std::chrono::system_clock::now().time_since_epoch().count();
    auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(mono) << 17);
}

std::string storeJson(engine::ProgressStore& store) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : store.entries()) j[key] = value;
    return j.dump(2) + "\n";
}

}  // namespace

int run(const Options& o) {
    // Log sinks first: they outlive the world, whose components may log while they go.
    engine::StderrSink stderrSink;
    engine::ScopedSink stderrScope(stderrSink);
    std::optional<engine::FileSink> logFile;
    std::optional<engine::ScopedSink> logScope;

    // Every output is opened before anything runs.
    std::string error;
    OutputFile storeOut, stateOut;
    engine::InputRecorder recorder;
    WriteAckLog ackLog;  // outlives the store, which acknowledges into it until it closes
    CampaignJournal journal;
    if (!o.log.empty()) {
        logFile.emplace(o.log);
        if (!logFile->ok()) {
            say(o.log + ": cannot write: " + std::strerror(errno));
            return kExitBadCommandLine;
        }
        logScope.emplace(*logFile);
    }
    SceneClock sceneClock;
    if (!o.sceneTimes.empty() && !sceneClock.open(o.sceneTimes, error)) {
        say(error);
        return kExitBadCommandLine;
    }
    if ((!o.dumpStore.empty() && !storeOut.open(o.dumpStore, error)) ||
        (!o.dumpState.empty() && !stateOut.open(o.dumpState, error)) || (!o.record.empty() && !recorder.open(o.record, error)) ||
        (!o.writeAck.empty() && !ackLog.open(o.writeAck, error)) || (!o.journal.empty() && !journal.open(o.journal, error))) {
        say(error);
        return kExitBadCommandLine;
    }

    const std::uint64_t seed = o.seedGiven ? o.seed : clockSeed();
    engine::Log::info("seed " + std::to_string(seed));

    engine::InputScript script;
    if (!o.input.empty()) {
        script = engine::loadInputScript(o.input);
        if (!script.ok()) {
            for (const std::string& e : script.errors) std::fprintf(stderr, "%s\n", e.c_str());
            return kExitBadInput;
        }
    }

    engine::Time::fixedDelta = o.dt;
    engine::Time::reset();
    engine::Random::seed(seed);
    if (o.headless) {
        auto silent = std::make_unique<engine::NullAudio>();
        silent->record = false;  // nothing reads it, and a long run would keep every play
        engine::Audio::setBackend(std::move(silent));
    }

    const std::string storePath = o.store.empty() ? engine::defaultStorePath() : o.store;
    std::unique_ptr<engine::ProgressStore> opened = engine::openStore(storePath, [](const std::string& m) { say(m); });
    engine::ProgressStore* store = opened.get();
    if (!o.writeAck.empty()) {
        ackLog.attach(*opened);
        store = &ackLog;
    }
    for (const auto& [key, value] : o.sets) store->SetInt(key, value);

    engine::World world;
    world.setStore(store);
    engine::ContentLoader& content = engine::ContentLoader::instance();
    long long frame = 0;
    bool started = false;
    // The loader's scene source, watched for --until-scene.
    world.setSceneSource([&](const std::string& name) { return content.sceneExists(name); },
                         [&](engine::World& w, const std::string& name) {
                             engine::ContentLoader::build(w, *content.scene(name));
                             if (started && name == o.untilScene) w.quit();
                         });

    // What a run leaves behind, also when it stops on a content error.
    std::optional<Autoplay> bot;
    auto finish = [&](int code) {
        recorder.close();
        if (bot) journal.finish(world, frame, *bot);
        if (!o.screenshot.empty()) {
            std::string shotError;
            if (!takeScreenshot(world, o.screenshot, o.screenshotWidth, o.screenshotHeight, shotError)) {
                say(shotError);
                if (code == kExitDone) code = kExitFailed;
            }
        }
        if (storeOut.isOpen() && !storeOut.write(storeJson(*store)) && code == kExitDone) code = kExitFailed;
        if (stateOut.isOpen() && !stateOut.write(stateSummary(world, frame).dump(2) + "\n") && code == kExitDone)
            code = kExitFailed;
        return code;
    };

    std::string scene = o.scene;
    if (scene.empty()) scene = content.sceneExists("Logo") ? "Logo" : "Menu";
    if (!content.sceneExists(scene)) {
        say("no scene named \"" + scene + "\" in " + content.root());
        return finish(kExitContentError);
    }
    try {
        if (!world.loadSceneNow(scene)) {
            say("scene \"" + scene + "\" could not be loaded");
            return finish(kExitContentError);
        }
    } catch (const engine::ContentError& e) {
        say(e.what());
        return finish(kExitContentError);
    }

    if (!script.events.empty()) {
        std::set<std::string> names = contentObjectNames(content.root());
        for (const engine::Object* obj : world.objects()) names.insert(obj->name);
        script.checkNames([&](const std::string& n) { return names.count(n) > 0; });
        if (!script.ok()) {
            for (const std::string& e : script.errors) std::fprintf(stderr, "%s\n", e.c_str());
            recorder.close();
            return kExitBadInput;
        }
    }
    char dt[32];
    std::snprintf(dt, sizeof dt, "%.17g", o.dt);
    recorder.comment("edgeguard input: scene " + scene + ", seed " + std::to_string(seed) + ", dt " + dt);

    engine::InputScriptPlayer player(std::move(script.events));
    player.warn = [](const std::string& m) { say(m); };
    if (o.autoplay) {
        AutoplaySettings settings;
        settings.lastLevel = o.lastLevel;
        settings.giveUpAfter = o.giveUpAfter;
        bot.emplace(settings);
    }

    world.beforeFrame = [&] {
        sceneClock.frameBegins(world.sceneName());
        recorder.capture(frame, world.input().frameEvents());
    };
    auto anyShown = [&] {
        for (const engine::Object* obj : world.objects())
            if (!obj->removing() && obj->activeInHierarchy())
                for (const std::string& n : o.untilShown)
                    if (obj->name == n) return true;
        return false;
    };
    world.afterFrame = [&] {
        ++frame;
        sceneClock.frameEnded(frame);
        if ((!o.untilShown.empty() && anyShown()) || (o.untilStill && engine::Time::timeScale == 0)) world.quit();
        if (bot) {
            bot->act(world);
            journal.observe(world, frame, *bot);
            if (bot->finished()) world.quit();
        }
        player.pushFrame(world, frame);
    };
    player.pushFrame(world, 0);
    started = true;

    int code = kExitDone;
    try {
        if (o.headless) {
            while ((o.frames < 0 || frame < o.frames) && !world.quitRequested()) world.step();
        } else {
            code = runWindow(world, o);
        }
    } catch (const engine::ContentError& e) {
        say(std::string(e.what()) + " (at frame " + std::to_string(frame) + ")");
        code = kExitContentError;
    } catch (const std::exception& e) {
        say(std::string("stopped at frame ") + std::to_string(frame) + ": " + e.what());
        code = kExitFailed;
    }
    world.beforeFrame = nullptr;
    world.afterFrame = nullptr;
    return finish(code);
}

}  // namespace app
