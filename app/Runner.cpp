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
#include "engine/store/SqliteStore.h"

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

/// What the store holds; values it could not save are left out (the exit message names them).
std::string storeJson(engine::ProgressStore& store, const std::vector<std::string>& unsaved) {
    const std::set<std::string> left(unsaved.begin(), unsaved.end());
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : store.entries())
        if (!left.count(key)) j[key] = value;
    return j.dump(2) + "\n";
}

/// The line that says which values of the run are lost, or "" when none are.
std::string unsavedReport(const engine::ProgressStore& store, const std::vector<std::string>& keys, const std::string& path) {
    if (keys.empty()) return "";
    std::string list;
    for (std::size_t i = 0; i < keys.size() && i < 10; ++i)
        list += (i ? ", \"" : "\"") + engine::printableToken(keys[i]) + "\" = " + std::to_string(store.GetInt(keys[i]));
    if (keys.size() > 10) list += ", and " + std::to_string(keys.size() - 10) + " more";
    return "progress store: " + std::to_string(keys.size()) + (keys.size() == 1 ? " value" : " values") +
           " of this run could not be saved to " + path + " and are lost: " + list;
}

/// The notice the window shows while progress is not being saved.
std::string storeNotice(const engine::SqliteStore* file) {
    if (!file) return "";
    if (file->inUseElsewhere()) return "Another copy of the game is running: progress of this game is not saved";
    if (!file->saving()) return "Progress cannot be saved right now (the terminal says why)";
    return "";
}

}  // namespace

int run(const Options& o) {
    // Log sinks first: they outlive the world, whose components may log while they go.
    engine::StderrSink stderrSink;
    engine::ScopedSink stderrScope(stderrSink);
    std::optional<engine::FileSink> logFile;
    std::optional<engine::ScopedSink> logScope;

    // --until names the content does not hold would never stop the run.
    engine::ContentLoader& content = engine::ContentLoader::instance();
    if (!o.untilScene.empty() && !content.sceneExists(o.untilScene)) {
        say("--until-scene: no scene named \"" + engine::printableToken(o.untilScene) + "\" in " + content.root());
        std::fputs(usage(), stderr);
        return kExitBadCommandLine;
    }
    if (!o.untilShown.empty()) {
        const std::set<std::string> names = contentObjectNames(content.root());
        for (const std::string& n : o.untilShown)
            if (!names.count(n)) {
                say("--until-shown: no object named \"" + engine::printableToken(n) + "\" in " + content.root());
                std::fputs(usage(), stderr);
                return kExitBadCommandLine;
            }
    }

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
    const auto* file = dynamic_cast<const engine::SqliteStore*>(opened.get());
    // One game per store: a second copy headless stops here; in the window it plays on and says so.
    if (file && file->inUseElsewhere() && o.headless) {
        say("another copy of the game is running on " + storePath + "; stop it first, or give another --store");
        return kExitFailed;
    }
    if (!o.writeAck.empty()) {
        ackLog.attach(*opened);
        store = &ackLog;
    }
    for (const auto& [key, value] : o.sets) store->SetInt(key, value);

    engine::World world;
    world.setStore(store);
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
        auto failed = [&](const std::string& path, const std::string& why) {
            if (why.empty()) return;
            say(path + ": write failed: " + why);
            if (code == kExitDone) code = kExitFailed;
        };
        recorder.close();
        if (bot) journal.finish(world, frame, *bot);
        failed(o.record, recorder.error());
        failed(o.writeAck, ackLog.error());
        failed(o.sceneTimes, sceneClock.error());
        if (logFile) failed(o.log, logFile->error());
        if (!o.screenshot.empty()) {
            std::string shotError;
            if (!takeScreenshot(world, o.screenshot, o.screenshotWidth, o.screenshotHeight, shotError)) {
                say(shotError);
                if (code == kExitDone) code = kExitFailed;
            }
        }
        // One last try to save what could not be saved; what is still unsaved is named, never lost in silence.
        store->checkpoint();
        const std::vector<std::string> unsaved = store->unsaved();
        if (const std::string lost = unsavedReport(*store, unsaved, storePath); !lost.empty()) {
            say(lost);
            if (code == kExitDone) code = kExitFailed;
        }
        if (storeOut.isOpen() && !storeOut.write(storeJson(*store, unsaved)) && code == kExitDone) code = kExitFailed;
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
            code = runWindow(world, o, [file] { return storeNotice(file); });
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
