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

/// The line that tells the player their damaged store was moved aside, or "" when none was.
std::string movedAsideNotice(const engine::SqliteStore* file) {
    if (!file || file->movedAsideTo().empty()) return "";
    return "Your progress file was damaged; it was moved to " + file->movedAsideTo() + " and a new one started.";
}

/// How long the window shows that the store was moved aside.
constexpr auto kMovedAsideShown = std::chrono::seconds(12);

/// One run, its steps in order. Everything the frame hooks and the window loop use lives here: in
/// the browser the window loop outlives the steps' own frames and keeps using this object.
class Run {
public:
    explicit Run(const Options& o) : o_(o), content_(engine::ContentLoader::instance()) {}
    Run(const Run&) = delete;  // the frame hooks hold its address
    Run& operator=(const Run&) = delete;

    int play() {
        if (!stopNamesExist() || !openOutputs()) return kExitBadCommandLine;
        chooseSeed();
        if (!readInputScript()) return kExitBadInput;
        setUpEngine();
        if (!openProgressStore()) return kExitFailed;
        attachSceneSource();
        if (const int code = loadStartScene(); code != kExitDone) return finish(code);
        if (!inputNamesExist()) return kExitBadInput;
        writeRecordingHeader();
        startPlayers();
        hookFrames();
        return finish(loop());
    }

private:
    /// --until names the content does not hold would never stop the run.
    bool stopNamesExist() {
        if (!o_.untilScene.empty() && !content_.sceneExists(o_.untilScene))
            return badCommandLine("--until-scene: no scene named \"" + engine::printableToken(o_.untilScene) + "\" in " + content_.root());
        if (!o_.untilShown.empty()) {
            const std::set<std::string> names = contentObjectNames(content_.root());
            for (const std::string& n : o_.untilShown)
                if (!names.count(n)) return badCommandLine("--until-shown: no object named \"" + engine::printableToken(n) + "\" in " + content_.root());
        }
        return true;
    }

    bool badCommandLine(const std::string& message) {
        say(message);
        std::fputs(usage(), stderr);
        return false;
    }

    /// Every output is opened before anything runs, so that a bad path fails early.
    bool openOutputs() {
        if (!o_.log.empty()) {
            logFile_.emplace(o_.log);
            if (!logFile_->ok()) {
                say(o_.log + ": cannot write: " + std::strerror(errno));
                return false;
            }
            logScope_.emplace(*logFile_);
        }
        std::string error;
        if ((!o_.sceneTimes.empty() && !sceneClock_.open(o_.sceneTimes, error)) ||
            (!o_.dumpStore.empty() && !storeOut_.open(o_.dumpStore, error)) ||
            (!o_.dumpState.empty() && !stateOut_.open(o_.dumpState, error)) || (!o_.record.empty() && !recorder_.open(o_.record, error)) ||
            (!o_.writeAck.empty() && !ackLog_.open(o_.writeAck, error)) || (!o_.journal.empty() && !journal_.open(o_.journal, error))) {
            say(error);
            return false;
        }
        return true;
    }

    void chooseSeed() {
        seed_ = o_.seedGiven ? o_.seed : clockSeed();
        engine::Log::info("seed " + std::to_string(seed_));
    }

    bool readInputScript() {
        if (o_.input.empty()) return true;
        script_ = engine::loadInputScript(o_.input);
        return scriptIsGood();
    }

    bool scriptIsGood() const {
        for (const std::string& e : script_.errors) std::fprintf(stderr, "%s\n", e.c_str());
        return script_.ok();
    }

    /// The clock, the random numbers and, headless, a silent audio backend.
    void setUpEngine() {
        engine::Time::fixedDelta = o_.dt;
        engine::Time::reset();
        engine::Random::seed(seed_);
        if (o_.headless) {
            auto silent = std::make_unique<engine::NullAudio>();
            silent->record = false;  // nothing reads it, and a long run would keep every play
            engine::Audio::setBackend(std::move(silent));
        }
    }

    /// The store, its write acknowledgements and the --set values.
    bool openProgressStore() {
        storePath_ = o_.store.empty() ? engine::defaultStorePath() : o_.store;
        // The game's own file is a store whatever it holds; a file the player named may be anything of theirs.
        const engine::StorePlace place = o_.store.empty() ? engine::StorePlace::Own : engine::StorePlace::Named;
        opened_ = engine::openStore(storePath_, [this](const std::string& m) { report(m); }, place);
        store_ = opened_.get();
        file_ = dynamic_cast<const engine::SqliteStore*>(opened_.get());
        movedNotice_ = movedAsideNotice(file_);
        if (!movedNotice_.empty() && logFile_) logFile_->write(engine::LogLevel::Error, movedNotice_);
        // One game per store: a second copy headless stops here; in the window it plays on and says so.
        if (file_ && file_->inUseElsewhere() && o_.headless) {
            say("another copy of the game is running on " + storePath_ + "; stop it first, or give another --store");
            return false;
        }
        if (!o_.writeAck.empty()) {
            ackLog_.attach(*opened_);
            store_ = &ackLog_;
        }
        for (const auto& [key, value] : o_.sets) store_->SetInt(key, value);
        world_.setStore(store_);
        return true;
    }

    /// The loader's scene source, watched for --until-scene.
    void attachSceneSource() {
        world_.setSceneSource([this](const std::string& name) { return content_.sceneExists(name); },
                              [this](engine::World& w, const std::string& name) {
                                  engine::ContentLoader::build(w, *content_.scene(name));
                                  if (started_ && name == o_.untilScene) stop();
                              });
    }

    /// kExitDone, or kExitContentError once said why.
    int loadStartScene() {
        scene_ = o_.scene;
        if (scene_.empty()) scene_ = content_.sceneExists("Logo") ? "Logo" : "Menu";
        if (!content_.sceneExists(scene_)) {
            say("no scene named \"" + scene_ + "\" in " + content_.root());
            return kExitContentError;
        }
        try {
            if (!world_.loadSceneNow(scene_)) {
                say("scene \"" + scene_ + "\" could not be loaded");
                return kExitContentError;
            }
        } catch (const engine::ContentError& e) {
            say(e.what());
            return kExitContentError;
        }
        return kExitDone;
    }

    /// The objects the input script clicks exist in the content or the start scene.
    bool inputNamesExist() {
        if (script_.events.empty()) return true;
        std::set<std::string> names = contentObjectNames(content_.root());
        for (const engine::Object* obj : world_.objects()) names.insert(obj->name);
        script_.checkNames([&](const std::string& n) { return names.count(n) > 0; });
        if (scriptIsGood()) return true;
        recorder_.close();
        return false;
    }

    void writeRecordingHeader() {
        char dt[32];
        std::snprintf(dt, sizeof dt, "%.17g", o_.dt);
        recorder_.comment("edgeguard input: scene " + scene_ + ", seed " + std::to_string(seed_) + ", dt " + dt);
    }

    /// The input script's player and, with --autoplay, the bot.
    void startPlayers() {
        player_.emplace(std::move(script_.events));
        player_->warn = [](const std::string& m) { say(m); };
        if (o_.autoplay) {
            AutoplaySettings settings;
            settings.lastLevel = o_.lastLevel;
            settings.giveUpAfter = o_.giveUpAfter;
            bot_.emplace(settings);
        }
    }

    /// Around each frame: the recording and scene clock, the stop conditions, the bot, the script.
    void hookFrames() {
        world_.beforeFrame = [this] {
            sceneClock_.frameBegins(world_.sceneName());
            recorder_.capture(frame_, world_.input().frameEvents());
        };
        world_.afterFrame = [this] {
            ++frame_;
            sceneClock_.frameEnded(frame_);
            if ((!o_.untilShown.empty() && anyShown()) || (o_.untilStill && engine::Time::timeScale == 0)) stop();
            if (bot_) {
                bot_->act(world_);
                journal_.observe(world_, frame_, *bot_);
                if (bot_->finished()) stop();
            }
            player_->pushFrame(world_, frame_);
        };
        player_->pushFrame(world_, 0);
        started_ = true;
    }

    /// A stop the run asked for (--until-*, the bot done): not the player quitting.
    void stop() {
        stopped_ = true;
        world_.quit();
    }

    bool anyShown() const {
        for (const engine::Object* obj : world_.objects())
            if (!obj->removing() && obj->activeInHierarchy())
                for (const std::string& n : o_.untilShown)
                    if (obj->name == n) return true;
        return false;
    }

    /// The frames, headless or in the window, until the run stops; returns the exit code.
    int loop() {
        int code = kExitDone;
        try {
            if (o_.headless) {
                while ((o_.frames < 0 || frame_ < o_.frames) && !world_.quitRequested()) world_.step();
            } else {
                code = runWindow(world_, o_, [this] { return notice(); });
            }
            // The player quit (the window closed, Quit, SIGTERM in the window): the game ends as it does then.
            if (world_.quitRequested() && !stopped_) world_.endRun();
        } catch (const engine::ContentError& e) {
            say(std::string(e.what()) + " (at frame " + std::to_string(frame_) + ")");
            code = kExitContentError;
        } catch (const std::exception& e) {
            say(std::string("stopped at frame ") + std::to_string(frame_) + ": " + e.what());
            code = kExitFailed;
        }
        world_.beforeFrame = nullptr;
        world_.afterFrame = nullptr;
        return code;
    }

    /// A store report: on the terminal, and in the --log file for a player who started from the desktop.
    void report(const std::string& message) {
        say(message);
        if (logFile_) logFile_->write(engine::LogLevel::Error, message);
    }

    /// The window's notice: that progress is not being saved, else for a while that the store was moved aside.
    std::string notice() {
        if (std::string text = storeNotice(file_); !text.empty()) return text;
        if (movedNotice_.empty()) return "";
        const auto now = std::chrono::steady_clock::now();
        if (!movedNoticeUntil_) movedNoticeUntil_ = now + kMovedAsideShown;
        if (now > *movedNoticeUntil_) movedNotice_.clear();
        return movedNotice_;
    }

    /// What a run leaves behind, also when it stops on a content error; returns the exit code, made
    /// kExitFailed when a run that was done could not write it.
    int finish(int code) {
        auto failed = [&](const std::string& path, const std::string& why) {
            if (why.empty()) return;
            say(path + ": write failed: " + why);
            if (code == kExitDone) code = kExitFailed;
        };
        recorder_.close();
        if (bot_) journal_.finish(world_, frame_, *bot_);
        failed(o_.record, recorder_.error());
        failed(o_.writeAck, ackLog_.error());
        failed(o_.sceneTimes, sceneClock_.error());
        if (logFile_) failed(o_.log, logFile_->error());
        if (!o_.screenshot.empty()) {
            std::string shotError;
            if (!takeScreenshot(world_, o_.screenshot, o_.screenshotWidth, o_.screenshotHeight, shotError)) {
                say(shotError);
                if (code == kExitDone) code = kExitFailed;
            }
        }
        // One last try to save what could not be saved; what is still unsaved is named, never lost in silence.
        store_->checkpoint();
        const std::vector<std::string> unsaved = store_->unsaved();
        if (const std::string lost = unsavedReport(*store_, unsaved, storePath_); !lost.empty()) {
            say(lost);
            if (code == kExitDone) code = kExitFailed;
        }
        if (storeOut_.isOpen() && !storeOut_.write(storeJson(*store_, unsaved)) && code == kExitDone) code = kExitFailed;
        if (stateOut_.isOpen() && !stateOut_.write(stateSummary(world_, frame_).dump(2) + "\n") && code == kExitDone)
            code = kExitFailed;
        return code;
    }

    const Options& o_;
    engine::ContentLoader& content_;
    // Log sinks first: they outlive the world, whose components may log while they go.
    engine::StderrSink stderrSink_;
    engine::ScopedSink stderrScope_{stderrSink_};
    std::optional<engine::FileSink> logFile_;
    std::optional<engine::ScopedSink> logScope_;
    OutputFile storeOut_, stateOut_;
    engine::InputRecorder recorder_;
    WriteAckLog ackLog_;  // outlives the store, which acknowledges into it until it closes
    CampaignJournal journal_;
    SceneClock sceneClock_;
    std::uint64_t seed_ = 0;
    engine::InputScript script_;
    std::string storePath_;
    std::unique_ptr<engine::ProgressStore> opened_;
    engine::ProgressStore* store_ = nullptr;
    const engine::SqliteStore* file_ = nullptr;
    std::string movedNotice_;  // shown in the window for a while from its first frame
    std::optional<std::chrono::steady_clock::time_point> movedNoticeUntil_;
    engine::World world_;
    std::string scene_;
    long long frame_ = 0;
    bool started_ = false;
    bool stopped_ = false;  // by stop(), not by the player
    std::optional<Autoplay> bot_;
    std::optional<engine::InputScriptPlayer> player_;
};

}  // namespace

int run(const Options& options) {
    // The run lives in this frame, which the browser's window loop keeps (see Run).
    Run run(options);
    return run.play();
}

}  // namespace app
