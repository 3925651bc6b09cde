// The record of a campaign played by the bot: one JSON line per level attempt and per shop press.
#pragma once

#include <cstdio>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class World;
}

namespace app {

class Autoplay;

/// Watches the world after every frame (and after the bot's decisions) and writes, as JSON lines:
///  {"event":"attempt","level":N,"attempt":K,"outcome":"won"|"lost"|"restarted"|"unfinished",
///   "frames":F,"health":H,"maxHealth":M,"points":P,"coinsBefore":C0,"coinsAfter":C1,"frame":F0}
///     when a level scene is left (or the run ends in one); health and points as the result panel
///     first showed them, coins from the store as the level began and as it was left;
///  {"event":"shop","what":"shop: buy Weapon2 (open the next gun)","coinsBefore":..,"coinsAfter":..,
///   "changes":{"KEY":[OLD,NEW],..},"before":{..},"frame":F}  for every buy or equip press of the
///     bot in the shop, with every store key it changed (none when the shop refused) and the shop's
///     keys (opened, owned, equipped, the shotgun's clips) as they were before the press;
///  {"event":"end","frame":F,"finished":B,"gaveUp":B,"level":L,"coins":C}  once, at the end of the run
///     (finished: the last level was won; gaveUp: the bot stopped at a level it could not win).
/// It only reads the world and the store.
class CampaignJournal {
public:
    CampaignJournal() = default;
    CampaignJournal(const CampaignJournal&) = delete;
    CampaignJournal& operator=(const CampaignJournal&) = delete;
    ~CampaignJournal();

    /// Opens (truncates) the file; false with `error` set when it cannot be written.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    /// After frame `frame` and the bot's decisions for the next one.
    void observe(engine::World& world, long long frame, const Autoplay& bot);
    /// Closes what is open (an attempt, a shop press) and writes the end line.
    void finish(engine::World& world, long long frame, const Autoplay& bot);

private:
    void write(const nlohmann::json& line);
    void endAttempt(engine::World& world, long long frame, const char* outcome);
    void endShopPress(engine::World& world, long long frame);

    std::FILE* file_ = nullptr;
    std::string scene_;
    long long sceneLoads_ = 0;
    bool started_ = false;
    // The level attempt under way.
    int level_ = -1;
    long long levelStart_ = 0;
    int coinsBefore_ = 0, health_ = -1, maxHealth_ = -1, points_ = -1;
    std::string result_;
    std::map<int, int> attempts_;
    // The shop press under way: what was pressed, and the store as it was just before.
    long long pressSeq_ = 0;
    std::string pressWhat_;
    long long pressFrame_ = 0;
    std::map<std::string, int> beforePress_;
};

}  // namespace app
