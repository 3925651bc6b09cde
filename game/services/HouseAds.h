// Our own offline ad networks: house ads that load after a delay and show full screen in the window.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/services/AdNetwork.h"

/// Loads complete after `loadSeconds` of unscaled time; a shown ad is the overlay template
/// "prefab/ui/HouseAd", closed by its button or by itself after `autoCloseSeconds`.
class HouseAdsPrimary : public PrimaryAds {
public:
    HouseAdsPrimary(double loadSeconds, double autoCloseSeconds) : load_(loadSeconds), autoClose_(autoCloseSeconds) {}
    void initialize(std::function<void()> done) override;
    std::shared_ptr<AdUnit> interstitial(const std::string& unitId) override;
    std::shared_ptr<AdUnit> rewarded(const std::string& unitId) override;
    void update() override;

private:
    class Unit;
    double load_, autoClose_;
    std::vector<std::weak_ptr<Unit>> units_;
};

class HouseAdsSecondary : public SecondaryAds {
public:
    HouseAdsSecondary(double loadSeconds, double autoCloseSeconds) : load_(loadSeconds), autoClose_(autoCloseSeconds) {}
    void initialize(const std::string& gameId, bool testMode) override;
    void load(const std::string& placement) override;
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement, std::function<void(ShowResult)> done) override;
    void update() override;

private:
    double load_, autoClose_;
    std::map<std::string, double> readyAt_;
    struct Showing {
        std::string placement;
        std::function<void(ShowResult)> done;
        double openedAt;
        std::shared_ptr<bool> closed;
    };
    std::vector<Showing> showing_;
};

/// Opens the house-ad overlay; returns a token that reads true once the player (or the timer) closed it.
std::shared_ptr<bool> openHouseAdOverlay(double autoCloseSeconds);
