// House ads: timed loads on unscaled time and the full-screen overlay.
#include "game/services/HouseAds.h"

#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/services/HouseAdPanel.h"

using engine::Time;

// Simulates two ad networks offline: a load is only a deadline on unscaled time, and a show opens
// an overlay object. Overlay and network share one bool token; the panel sets it on closing, and
// the network's update() polls it and then fires the callbacks. Both update() methods therefore
// have to be called regularly, or closings go unreported. With no current world or no overlay
// object, the token starts out true, so the ad counts as closed at the next update().
std::shared_ptr<bool> openHouseAdOverlay(double autoCloseSeconds) {
    auto closed = std::make_shared<bool>(false);
    engine::World* w = engine::World::current();
    if (!w) {
        *closed = true;
        return closed;
    }
    engine::Object* o = engine::Instantiate(engine::loadTemplate("prefab/ui/HouseAd"));
    if (!o) {
        *closed = true;
        return closed;
    }
    o->keepOnLoad = true;  // a scene load right after the show must not take the ad away
    if (auto* panel = o->get<HouseAdPanel>()) {
        panel->autoCloseSeconds = autoCloseSeconds;
        panel->closedFlag = closed;
    }
    return closed;
}

class HouseAdsPrimary::Unit : public AdUnit {
public:
    Unit(double loadSeconds, double autoClose, bool rewarded) : loadSeconds_(loadSeconds), autoClose_(autoClose), rewarded_(rewarded) {}
    void load(const AdRequest&) override {
        loaded_ = false;
        // A second load() restarts the wait: with 2 seconds, calls at 10 and 11 make the unit
        // ready at 13, not 12.
        loadAt_ = Time::unscaledTime + loadSeconds_;
        loading_ = true;
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        if (!loaded_) return;
        // One load pays for one show, so the unit needs another load() before it can open again.
        loaded_ = false;
        if (onOpening) onOpening();
        closed_ = openHouseAdOverlay(autoClose_);
    }
    void update() {
        if (loading_ && Time::unscaledTime >= loadAt_) {
            // The flags change before the callback, so a handler that calls load() at once is not
            // overwritten.
            loading_ = false;
            loaded_ = true;
            if (onLoaded) onLoaded();
        }
        if (closed_ && *closed_) {
            // Dropped before the callbacks: a handler may call show() and store a new token here,
            // which a later reset would lose.
            closed_.reset();
            if (rewarded_ && onRewarded) onRewarded(10, "coins");
            if (onClosed) onClosed();
        }
    }

private:
    double loadSeconds_, autoClose_;
    bool rewarded_;
    bool loading_ = false, loaded_ = false;
    double loadAt_ = 0;
    std::shared_ptr<bool> closed_;
};

void HouseAdsPrimary::initialize(std::function<void()> done) {
    if (done) done();
}

std::shared_ptr<AdUnit> HouseAdsPrimary::interstitial(const std::string&) {
    auto u = std::make_shared<Unit>(load_, autoClose_, false);
    units_.push_back(u);
    return u;
}

std::shared_ptr<AdUnit> HouseAdsPrimary::rewarded(const std::string&) {
    auto u = std::make_shared<Unit>(load_, autoClose_, true);
    units_.push_back(u);
    return u;
}

void HouseAdsPrimary::update() {
    std::erase_if(units_, [](const std::weak_ptr<Unit>& w) { return w.expired(); });
    // Copy: a close handler may request a new unit.
    auto units = units_;
    // lock() also keeps the unit alive through its own update if a handler drops the caller's last
    // reference.
    for (auto& w : units)
        if (auto u = w.lock()) u->update();
}

void HouseAdsSecondary::initialize(const std::string&, bool) {}

void HouseAdsSecondary::load(const std::string& placement) { readyAt_[placement] = Time::unscaledTime + load_; }

bool HouseAdsSecondary::isReady(const std::string& placement) const {
    auto it = readyAt_.find(placement);
    return it != readyAt_.end() && Time::unscaledTime >= it->second;
}

void HouseAdsSecondary::show(const std::string& placement, std::function<void(ShowResult)> done) {
    if (!isReady(placement)) {
        if (done) done(ShowResult::Failed);
        return;
    }
    readyAt_.erase(placement);
    showing_.push_back({placement, std::move(done), Time::unscaledTime, openHouseAdOverlay(autoClose_)});
}

void HouseAdsSecondary::update() {
    // Closed by its own timer it was watched to the end; closed earlier by the player, skipped.
    auto now = Time::unscaledTime;
    std::vector<std::pair<Showing, ShowResult>> ended;
    std::erase_if(showing_, [&](Showing& s) {
        if (!*s.closed) return false;
        // The 1e-9 absorbs rounding: with 4 seconds, a close after 3.9999999999 is still Finished,
        // one after 3 is Skipped.
        ended.push_back({std::move(s), now - s.openedAt + 1e-9 >= autoClose_ ? ShowResult::Finished : ShowResult::Skipped});
        return true;
    });
    // Runs after the erase, since a handler may call show() and append to showing_.
    for (auto& [s, result] : ended)
        if (s.done) s.done(result);
}
