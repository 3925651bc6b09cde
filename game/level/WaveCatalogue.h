// The levels' wave catalogue: enemy totals, wave steps and timed extra spawns, read from content once.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// One spawn group: draw a count with draw(a, b), write `rate` to record `rateRecord`,
/// start a run of record `record` with that count. A quick group picks its record at random.
struct WaveGroup {
    int record = 0;
    int rateRecord = 0;
    int a = 0;
    int b = 0;
    float rate = 1;
    bool quick = false;
};

/// One action of a wave step, run in the order written.
struct WaveAction {
    enum class Kind { Gift, Extra, Log, Group };
    Kind kind = Kind::Group;
    WaveGroup group;   // Kind::Group
    std::string text;  // Kind::Log
};

struct WaveStep {
    std::vector<WaveAction> actions;
    bool extra = false;  // has an E action
    bool gift = false;   // has a G action
};

/// One entry of a timed extra-spawn timeline: wait `wait` seconds after the previous entry, then run `group`.
struct TimelineEntry {
    float wait = 0;
    WaveGroup group;
};

/// Everything the catalogue says about one level.
struct LevelWaves {
    int level = 0;
    int totalA = 0;
    int totalB = 0;
    std::vector<WaveStep> steps;
    /// Timelines by step number; empty for steps without E.
    std::vector<std::vector<TimelineEntry>> timelines;
    bool hasBefore = false;
    std::string before;  // logged with the total before each step
    bool after = false;  // log "totalEnemy : " after each step
    bool giftLevel = false;

    const std::vector<TimelineEntry>* timeline(int step) const {
        if (step < 0 || step >= static_cast<int>(timelines.size()) || timelines[step].empty()) return nullptr;
        return &timelines[step];
    }
};

/// The catalogue of levels 0..60. Parsed once; nothing in it is looked up by text during play.
class WaveCatalogue {
public:
    static constexpr int kLevels = 61;
    /// Path of the catalogue under the content folder.
    static constexpr const char* kFile = "levels/catalogue.txt";

    /// Parses catalogue text; throws engine::ContentError naming `file` and the row of the first mistake.
    static WaveCatalogue parse(const std::string& file, std::string_view text);
    /// Reads and parses content/levels/catalogue.txt under `contentRoot`; throws engine::ContentError.
    static WaveCatalogue load(const std::string& contentRoot);

    /// The game's catalogue, loaded from the content loader's folder on first use (the first level's
    /// load). A broken file is a content error: this throws engine::ContentError naming the file and
    /// row, at that call and every later one, so a level never plays on a broken catalogue.
    static const WaveCatalogue& instance();
    /// Drops the loaded catalogue (or its error) so that the next `instance()` reads the file again (tests).
    static void reset();

    /// The level, or null when the catalogue has no such level.
    const LevelWaves* level(int n) const;
    /// Level number of a scene name "Level0".."Level60", or -1.
    static int levelOfScene(std::string_view sceneName);
    /// Wave positions the quick mission never draws.
    const std::vector<int>& quickSkip() const { return quickSkip_; }
    bool empty() const { return count_ == 0; }

private:
    std::array<LevelWaves, kLevels> levels_{};
    std::array<bool, kLevels> present_{};
    int count_ = 0;
    std::vector<int> quickSkip_;
    friend class CatalogueParser;
};

/// Formats a float as the game's log lines show it: no decimals for whole numbers ("27"), else the shortest form.
std::string logNumber(float v);
