// The bot's decisions in a level: result panels, gun choice, boosts, explosives on groups, taps at the nearest enemy.
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/BotContract.h"
#include "app/BotSight.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace app {

using engine::InputEvent;
using engine::Object;
using engine::Vec2;
using engine::World;

namespace bc = botcontract;


// Turns what the bot sees in a running level into pointer input, one decision at a time. Once a
// frame, act advances the counters, resets its state after a scene load, and asks for a decision
// only while no gesture is in progress. The handlers put a tap or drag into gesture_ as a list of
// frames, and act releases one of them per call. In a level, result panels come first, then the
// long-level restart, gun, boost, explosive and plain tap; the first to return true ends the turn.
// Timers hold values of frame_, which is never reset.
int levelNumber(const std::string& scene) {
    if (scene.rfind("Level", 0) != 0 || scene.size() == 5) return -1;
    // Only digits may follow the prefix: "Level12" gives 12, while "LevelPage" fails at the P and
    // gives -1, so the level page is not taken for a level.
    for (std::size_t i = 5; i < scene.size(); ++i)
        if (scene[i] < '0' || scene[i] > '9') return -1;
    return leadingNumber(scene.substr(5));
}

int leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Checked after each digit, so v cannot overflow; a longer number returns the int maximum
        // instead of wrapping.
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(v);
}

// Also called before a panel button is pressed, so a tap must be queued after it or it is cleared.
// The first boost waits explosiveEvery frames, later ones boostEvery. The explosive rotation is
// kept from level to level.
void Autoplay::newLevel() {
    gun_ = 0;
    gesture_.clear();
    panelSince_ = -1;
    nextTap_ = frame_ + s_.tapEvery;
    nextExplosive_ = frame_ + s_.explosiveEvery;
    nextBoost_ = frame_ + s_.explosiveEvery;
}

void Autoplay::tap(Vec2 screen) {
    gesture_.push_back({{InputEvent::Down, screen}});
    gesture_.push_back({{InputEvent::Up, screen}});
}

// The world point is converted once, when the drag is queued; the end point does not follow a
// camera or target that moves during the gesture.
void Autoplay::drag(Vec2 from, Vec2 toWorld) {
    Vec2 to = engine::worldToScreenPoint(toWorld);
    gesture_.push_back({{InputEvent::Down, from}});
    // The cast keeps the fraction from being cut to zero. The last step has fraction 1, so the
    // pointer is already on the end point before the release.
    for (int k = 1; k <= engine::kDragMoveFrames; ++k)
        gesture_.push_back({{InputEvent::Move, from + (to - from) * (static_cast<float>(k) / engine::kDragMoveFrames)}});
    gesture_.push_back({{InputEvent::Up, to}});
}

// CampaignJournal notices a press by the change of seq, so two presses with the same text still
// count as two. Result panel buttons use tap directly and leave press_ alone.
void Autoplay::press(Object& button, std::string what, bool shopBuy) {
    tap(engine::screenPointOf(button));
    ++press_.seq;
    press_.what = std::move(what);
    press_.shopBuy = shopBuy;
    nextMenuPress_ = frame_ + s_.menuWait;
}

// Must run once per lost attempt. Losses at levels 7, 7 and 8 give counts 1, 2 and 1, since
// another level starts the count again.
bool Autoplay::countFailure() {
    failures_ = levelNumber(scene_) == failedLevel_ ? failures_ + 1 : 1;
    failedLevel_ = levelNumber(scene_);
    if (s_.giveUpAfter > 0 && failures_ >= s_.giveUpAfter) finished_ = gaveUp_ = true;
    return finished_;
}

void Autoplay::act(World& world) {
    ++frame_;
    ++sceneFrame_;
    // The load count is compared as well as the name, because a retry loads the same scene name
    // again.
    if (world.sceneName() != scene_ || world.sceneLoads() != sceneLoads_) {
        scene_ = world.sceneName();
        sceneLoads_ = world.sceneLoads();
        sceneFrame_ = 0;
        nextMenuPress_ = frame_ + s_.menuWait;
        lastShop_ = {};
        refused_.clear();
        seenRows_ = {};
        seenTab_ = {};
        newLevel();
    }
    if (gesture_.empty() && !finished_) {
        if (scene_ == bc::kMenuScene) {
            playMenu(world);
        } else if (scene_ == bc::kLevelPageScene) {
            playLevelPage(world);
        } else if (scene_ == bc::kShopScene) {
            playShop(world);
        } else if (!handlePanels(world) && !restartLongLevel(world)) {
            std::vector<Object*> targets;
            for (std::string_view tag : bc::kTargetTags)
                world.forEachWithTag(engine::internTag(tag), [&](Object* o) { targets.push_back(o); });
            if (!targets.empty()) {
                if (!changeGun(world) && !useBoost(world, targets) && !useExplosive(world, targets)) tapTarget(world, targets);
            }
        }
    }
    // Runs after the decision in the same call, so a new gesture's first event goes out without a
    // frame's delay.
    if (!gesture_.empty()) {
        for (const InputEvent& e : gesture_.front()) world.input().push(e);
        gesture_.pop_front();
    }
}

// Returns true for as long as a panel is shown, even while only waiting, which keeps the battle
// actions from running underneath it.
bool Autoplay::handlePanels(World& world) {
    const bool won = shown(world, bc::kLevelCompletePanel);
    const bool lost = !won && shown(world, bc::kLevelFailedPanel);
    if (!won && !lost) {
        panelSince_ = -1;
        return false;
    }
    // -1 means no panel was up on the last look, so a loss is counted on the first frame of its
    // panel and not again while it stays.
    if (panelSince_ < 0) {
        panelSince_ = frame_;
        if (lost && countFailure()) return true;
    }
    if (frame_ - panelSince_ < s_.panelWait) return true;
    if (won && levelNumber(scene_) >= s_.lastLevel) {
        finished_ = true;
        return true;
    }
    Object* button = nullptr;
    if (s_.shopBetweenLevels) {
        button = usableButton(world, std::string(bc::kLevelPageButton));
        // The menu and level page read this flag to head for the shop. Without a usable level page
        // button it is false and the next or retry button is used.
        wantShop_ = button != nullptr;
    }
    if (!button) button = usableButton(world, std::string(won ? bc::kNextLevelButton : bc::kRetryButton));
    if (!button) return true;
    // The press loads a level (possibly the same one again): start it fresh, and press no
    // more while the load is on its way.
    newLevel();
    // Has to follow newLevel, which sets -1: a failed panel still up on the next frame would
    // otherwise be counted as a second loss. It also restarts the panelWait delay.
    panelSince_ = frame_;
    tap(engine::screenPointOf(*button));
    ++counts_.panelPresses;
    return true;
}

bool Autoplay::changeGun(World& world) {
    auto button = [&](int g) { return usableButton(world, std::string(bc::kGunButtonPrefix) + std::to_string(g)); };
    // The game falls back to the shotgun when the current gun's stock runs out.
    if (gun_ != 0) {
        // gun_ is the bot's own belief, not read from the scene, so it is corrected here before
        // being compared with the best gun.
        Object* current = button(gun_);
        if (!current || countOn(*current) <= 0) gun_ = 0;
    }
    int best = 0;
    Object* bestButton = nullptr;
    // The highest-numbered gun with stock wins: with 12 on gun 1 and 0 on gun 3, gun 1 is chosen.
    // Gun 0 is left out since it shows no stock.
    for (int g = bc::kGunCount - 1; g >= 1 && !bestButton; --g)
        if (Object* b = button(g); b && countOn(*b) > 0) {
            best = g;
            bestButton = b;
        }
    if (!bestButton || best == gun_) return false;
    tap(engine::screenPointOf(*bestButton));
    gun_ = best;
    ++counts_.gunChanges;
    return true;
}

bool Autoplay::useBoost(World& world, const std::vector<Object*>& targets) {
    if (frame_ < nextBoost_ || static_cast<int>(targets.size()) < s_.boostMinTargets) return false;
    Object* button = usableButton(world, std::string(bc::kReaperButton));
    if (!button || countOn(*button) <= 0) return false;
    for (Object* t : targets) {
        Vec2 p = t->transform.position();
        if (!tappable(world, p)) continue;
        drag(engine::screenPointOf(*button), p);
        // The timer moves only when a drag is queued; with no count or no tappable target the
        // boost is tried again next frame.
        nextBoost_ = frame_ + s_.boostEvery;
        ++counts_.boosts;
        return true;
    }
    return false;
}

bool Autoplay::useExplosive(World& world, const std::vector<Object*>& targets) {
    if (frame_ < nextExplosive_) return false;
    // The densest group: the target with the most others within the radius, and their centre.
    int bestCount = 0;
    Vec2 centre{};
    for (Object* a : targets) {
        Vec2 pa = a->transform.position();
        if (!tappable(world, pa)) continue;
        int n = 0;
        Vec2 sum{};
        for (Object* b : targets) {
            Vec2 pb = b->transform.position();
            // A target counts itself, so a minGroup of 3 means two others in reach. With targets
            // at x 0, 2 and 4 and radius 3, the middle one counts 3 and the centre is 2.
            if (Vec2::distance(pa, pb) <= s_.groupRadius) {
                ++n;
                sum += pb;
            }
        }
        if (n > bestCount) {
            bestCount = n;
            centre = sum / static_cast<float>(n);
        }
    }
    // The centre is checked separately: it may lie under a button even though the target it was
    // built around does not.
    if (bestCount < s_.minGroup || !tappable(world, centre)) return false;
    const int kinds = bc::kLastExplosive - bc::kFirstExplosive + 1;
    for (int i = 0; i < kinds; ++i) {
        // Tries each type once, starting from the next in turn: from 6 the order is 6, 7, 1, 2 and
        // so on.
        int type = bc::kFirstExplosive + (nextExplosiveType_ - bc::kFirstExplosive + i) % kinds;
        Object* button = usableButton(world, std::string(bc::kExplosiveButtonPrefix) + std::to_string(type));
        if (!button || countOn(*button) <= 0) continue;
        Vec2 at = centre;
        if (type == bc::kStopBarrier) at.x = std::min(at.x, s_.barrierMaxX);
        drag(engine::screenPointOf(*button), at);
        // Moves on from the type just used, so stocks are used in turn: 3 leads to 4, and 7 wraps
        // to 1.
        nextExplosiveType_ = type % kinds + bc::kFirstExplosive;
        nextExplosive_ = frame_ + s_.explosiveEvery;
        ++counts_.explosives;
        return true;
    }
    nextExplosive_ = frame_ + s_.explosiveEvery;  // nothing owned: look again later
    return false;
}

bool Autoplay::tapTarget(World& world, const std::vector<Object*>& targets) {
    if (frame_ < nextTap_) return false;
    Vec2 player{bc::kPlayerX, 0};
    if (Object* p = [&]() -> Object* {
            auto found = world.findWithTag(bc::kPlayerTag);
            return found.empty() ? nullptr : found.front();
        }())
        player = p->transform.position();
    Object* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Object* t : targets) {
        Vec2 p = t->transform.position();
        float d = Vec2::distance(p, player);
        // The distance is compared first, so the button lookup in tappable runs only for a target
        // nearer than the best so far.
        if (d < best && tappable(world, p)) {
            best = d;
            nearest = t;
        }
    }
    if (!nearest) return false;
    tap(engine::worldToScreenPoint(nearest->transform.position()));
    nextTap_ = frame_ + s_.tapEvery;
    ++counts_.taps;
    return true;
}

}  // namespace app
