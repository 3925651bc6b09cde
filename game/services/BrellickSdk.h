// The ad manager that lives across scenes: interstitials, rewarded videos, a banner slot.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/services/AdNetwork.h"

class BrellickSdk : public engine::Component {
public:
    /// The running manager, set when it starts.
    static inline BrellickSdk* instance = nullptr;
    static inline std::shared_ptr<AdUnit> rewardedAd;
    static inline std::shared_ptr<AdUnit> interstitial;
    /// A banner slot that nothing fills.
    static inline std::shared_ptr<AdUnit> bannerView;

    std::string gameId;
    std::string secondaryInterstitial = "Android_Interstitial";
    std::string secondaryRewarded = "rewardedVideo";

    /// The networks; house ads unless a test puts others in before the manager starts.
    std::unique_ptr<PrimaryAds> primary;
    std::unique_ptr<SecondaryAds> secondary;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void RequestInterstitial();
    AdRequest CreateAdRequest() const;
    void ShowInterstitial();
    bool IsReady() const;
    bool isInterstitalAvailable() const { return IsReady(); }
    void ShowInterstitialAds();
    void CreateAndLoadRewardedAd();
    void LoadSecondaryInterstitial();
    void ShowSecondaryInterstitial();
    bool isSecondaryInterstitialAvailable() const;
    void ShowVideoAds();
    bool isVideoAdsAvailable() const;
    void ShowBannerAds() {}
    void HideBannerAds() {}
    void HandleShowResult(SecondaryAds::ShowResult result);

    static void reflect(engine::Fields<BrellickSdk>& f);
};
