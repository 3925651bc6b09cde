// The advertising networks the ad manager talks to, as interfaces.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// A primary-network request: the devices that get test ads.
struct AdRequest {
    std::vector<std::string> testDevices;
};

/// One interstitial or rewarded video of the primary network. Events arrive on the game thread.
class AdUnit {
public:
    virtual ~AdUnit() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    std::function<void()> onLoaded, onOpening, onClosed, onLeftApplication;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void(double amount, const std::string& type)> onRewarded;
};

class PrimaryAds {
public:
    virtual ~PrimaryAds() = default;
    virtual void initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<AdUnit> interstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<AdUnit> rewarded(const std::string& unitId) = 0;
    /// Advances loads and open ads (called every frame by the ad manager).
    virtual void update() = 0;
};

class SecondaryAds {
public:
    enum class ShowResult { Failed, Skipped, Finished };
    virtual ~SecondaryAds() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual void load(const std::string& placement) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    virtual void show(const std::string& placement, std::function<void(ShowResult)> done) = 0;
    virtual void update() = 0;
};
