// Writes the campaign record: level attempts from the scenes and panels, shop presses from the store's changes.
#include "app/CampaignJournal.h"

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/BotContract.h"
#include "app/BotSight.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/state/StateSummary.h"

namespace app {

namespace bc = botcontract;

namespace {

// Records a bot run as JSON lines by watching the world from outside. observe, called each frame,
// opens an attempt when a level scene loads and closes it at the next scene change; a shop press
// is measured by comparing store snapshots from before and after it. At most one attempt and one
// shop press are open at a time, with level_ at -1 or pressWhat_ empty meaning none. open has to
// succeed first, since nothing is written without a file, and finish closes whatever is still
// open.
std::map<std::string, int> snapshot(engine::World& world) {
    std::map<std::string, int> out;
    for (const auto& [key, value] : world.store().entries()) out[key] = value;
    return out;
}

int coins(engine::World& world) { return world.store().GetInt("TotalCoins"); }

}  // namespace

CampaignJournal::~CampaignJournal() {
    if (file_) std::fclose(file_);
}

bool CampaignJournal::open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) error = path + ": cannot write: " + std::strerror(errno);
    return file_ != nullptr;
}

void CampaignJournal::write(const nlohmann::json& line) {
    if (!file_) return;
    const std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    // Flushed line by line, so the record up to this point survives if the run stops abruptly.
    std::fflush(file_);
}

void CampaignJournal::endAttempt(engine::World& world, long long frame, const char* outcome) {
    if (level_ < 0) return;
    // "frame" is the attempt's start and "frames" its length: a level entered at 100 and left at
    // 400 gives 100 and 300.
    write({{"event", "attempt"}, {"level", level_}, {"attempt", ++attempts_[level_]}, {"outcome", outcome},
           {"frames", frame - levelStart_}, {"health", health_}, {"maxHealth", maxHealth_}, {"points", points_},
           {"coinsBefore", coinsBefore_}, {"coinsAfter", coins(world)}, {"frame", levelStart_}});
    level_ = -1;
}

void CampaignJournal::endShopPress(engine::World& world, long long frame) {
    if (pressWhat_.empty()) return;
    const std::map<std::string, int> now = snapshot(world);
    nlohmann::json changes = nlohmann::json::object();
    for (const auto& [key, value] : now) {
        auto it = beforePress_.find(key);
        const int old = it == beforePress_.end() ? 0 : it->second;
        // A key that did not exist before is listed even when its new value is 0, as [0, 0], so
        // its creation is visible.
        if (it == beforePress_.end() || old != value) changes[key] = {old, value};
    }
    auto coinsOf = [](const std::map<std::string, int>& m) {
        auto it = m.find("TotalCoins");
        return it == m.end() ? 0 : it->second;
    };
    // The shop's own keys as they were, so that a refused press can be judged too.
    nlohmann::json before = nlohmann::json::object();
    for (const auto& [key, value] : beforePress_)
        for (const char* prefix : {"OpenImage", "NoOf", "equip", "shotGunClip"})
            if (key.rfind(prefix, 0) == 0) before[key] = value;
    write({{"event", "shop"}, {"what", pressWhat_}, {"coinsBefore", coinsOf(beforePress_)}, {"coinsAfter", coinsOf(now)},
           {"changes", changes}, {"before", before}, {"frame", pressFrame_}, {"settled", frame}});
    pressWhat_.clear();
}

void CampaignJournal::observe(engine::World& world, long long frame, const Autoplay& bot) {
    if (!file_) return;
    const std::string& scene = world.sceneName();
    if (!started_ || scene != scene_ || world.sceneLoads() != sceneLoads_) {
        // The scene changed during this frame: what was under way in the old one is over.
        endShopPress(world, frame);
        // Has to run before the fields below are overwritten, as it still needs the old level and
        // its start. With no result panel seen, leaving the scene counts as a restart.
        endAttempt(world, frame, result_.empty() ? "restarted" : result_.c_str());
        started_ = true;
        scene_ = scene;
        sceneLoads_ = world.sceneLoads();
        if (levelNumber(scene) >= 0) {
            level_ = levelNumber(scene);
            levelStart_ = frame;
            coinsBefore_ = coins(world);
            health_ = maxHealth_ = points_ = -1;
            result_.clear();
        }
    }
    // The result is taken once, on the first frame a panel shows; later frames of the same panel
    // cannot change the health and points noted then.
    if (level_ >= 0 && result_.empty()) {
        const bool won = shown(world, bc::kLevelCompletePanel);
        if (won || shown(world, bc::kLevelFailedPanel)) {
            result_ = won ? "won" : "lost";
            // Health and points stay at -1 unless fill puts an object and a number in place of
            // these nulls.
            nlohmann::json s = {{"player", nullptr}, {"points", nullptr}};
            StateSummary::fill(s);
            if (s["player"].is_object()) {
                health_ = s["player"].value("health", -1);
                maxHealth_ = s["player"].value("maxHealth", -1);
            }
            if (s["points"].is_number()) points_ = s["points"].get<int>();
        }
    }
    if (bot.lastPress().seq != pressSeq_) {
        // The bot has just queued a press for the next frame: the one before it has settled.
        pressSeq_ = bot.lastPress().seq;
        endShopPress(world, frame);
        const std::string& what = bot.lastPress().what;
        // Tab and back presses settle the purchase before them but open no entry of their own.
        if (scene == bc::kShopScene && (what.rfind("shop: buy", 0) == 0 || what.rfind("shop: equip", 0) == 0)) {
            pressWhat_ = what;
            pressFrame_ = frame;
            // Taken while the press is only queued, so it holds the store as it was before the
            // purchase.
            beforePress_ = snapshot(world);
        }
    }
}

void CampaignJournal::finish(engine::World& world, long long frame, const Autoplay& bot) {
    if (!file_) return;
    endShopPress(world, frame);
    endAttempt(world, frame, result_.empty() ? "unfinished" : result_.c_str());
    // The bot's finished() is also true after giving up, so "finished" is written as true only
    // when it did not give up.
    write({{"event", "end"}, {"frame", frame}, {"finished", bot.finished() && !bot.gaveUp()}, {"gaveUp", bot.gaveUp()}, {"level", world.store().GetInt("Level")},
           {"coins", coins(world)}});
}

}  // namespace app
