// The ad manager: one interstitial always loading or loaded, every ad event logged, nothing granted.
#include "game/services/BrellickSdk.h"

#include <sstream>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/services/HouseAds.h"
#include "game/services/Settings.h"

using engine::Log;

// Runs two ad networks behind one component that stays alive across scenes. start fills in
// whichever networks are not yet set, initializes them and requests the first interstitial; update
// then drives both every frame. On the primary network, closing an ad requests its successor,
// while secondary placements are loaded and shown by name and end in HandleShowResult. The ad
// units are static, shared by all instances, and the ad events are only logged.
void BrellickSdk::awake() {
    Log::info("===== BrellickSdk Awake");
    // The flag goes on the topmost ancestor, since this component may sit on a child object.
    engine::Object* root = &object();
    while (root->parent()) root = root->parent();
    root->keepOnLoad = true;
}

void BrellickSdk::start() {
    Log::info("===== BrellickSdk Start");
    instance = this;
    const Settings& s = Settings::get();
    // A game id set in content wins over the one in the settings.
    if (gameId.empty()) gameId = s.secondaryGameId;
    // A network put in before start is kept, which is how a test supplies its own.
    if (!primary) primary = std::make_unique<HouseAdsPrimary>(s.houseAdLoadSeconds, s.houseAdAutoCloseSeconds);
    if (!secondary) secondary = std::make_unique<HouseAdsSecondary>(s.houseAdLoadSeconds, s.houseAdAutoCloseSeconds);
    primary->initialize([] {});  // the reported status is not used
    // Needs primary to exist, so it comes after the creation above. It does not wait for the
    // callback given to initialize.
    RequestInterstitial();
    secondary->initialize(gameId, true);
}

void BrellickSdk::update() {
    // Both networks are null until start or a test sets them.
    if (primary) primary->update();
    if (secondary) secondary->update();
}

void BrellickSdk::onDestroy() {
    // Only the registered manager clears the pointer, so destroying another instance leaves the
    // running one reachable.
    if (instance == this) instance = nullptr;
}

AdRequest BrellickSdk::CreateAdRequest() const { return AdRequest{{"SIMULATOR", Settings::get().testDeviceId}}; }

// Makes a new unit for every request. The handlers are attached before load so that an event
// raised during loading is not missed. Closing the ad requests the next one, whereas a failed load
// is only logged here.
void BrellickSdk::RequestInterstitial() {
    interstitial = primary->interstitial(Settings::get().interstitialUnitId);
    interstitial->onLoaded = [] { Log::info("HandleInterstitialLoaded event received."); };
    interstitial->onFailedToLoad = [](const std::string& m) { Log::info("HandleInterstitialFailedToLoad event received with message: " + m); };
    interstitial->onOpening = [] { Log::info("HandleInterstitialOpened event received"); };
    interstitial->onClosed = [this] {
        Log::info("HandleInterstitialClosed event received");
        RequestInterstitial();
    };
    interstitial->onLeftApplication = [] { Log::info("HandleInterstitialLeftApplication event received"); };
    interstitial->load(CreateAdRequest());
    Log::info("Request for interstitial");
}

// False before the first request as well as while a unit is still loading.
bool BrellickSdk::IsReady() const { return interstitial && interstitial->isLoaded(); }

void BrellickSdk::ShowInterstitial() {
    if (!IsReady()) {
        Log::info("Interstitial is not ready yet.");
        return;
    }
    Log::info("show interstitial");
    interstitial->show();
}

void BrellickSdk::ShowInterstitialAds() {
    // ShowInterstitial makes the same check; testing here first only gives the unready case its
    // own log line.
    if (IsReady())
        ShowInterstitial();
    else
        Log::info("Interstitial ad is not ready yet");
}

// start does not call this, so no rewarded ad exists until someone asks for the first; after that
// each close loads the next. Needs primary to be set.
void BrellickSdk::CreateAndLoadRewardedAd() {
    rewardedAd = primary->rewarded(Settings::get().rewardedUnitId);
    rewardedAd->onLoaded = [] { Log::info("HandleRewardedAdLoaded event received"); };
    rewardedAd->onRewarded = [](double amount, const std::string& type) {
        // A stream prints 10.0 as "10", where std::to_string would give "10.000000".
        std::ostringstream os;
        os << amount;
        Log::info("HandleRewardedAdRewarded event received for " + os.str() + " " + type);
    };
    rewardedAd->onClosed = [this] {
        Log::info("HandleRewardedAdClosed event received");
        CreateAndLoadRewardedAd();
    };
    rewardedAd->load(AdRequest{});
}

void BrellickSdk::LoadSecondaryInterstitial() {
    Log::info("Loading secondary interstitial");
    secondary->load(secondaryInterstitial);
}

// Does not check readiness itself; callers can ask isSecondaryInterstitialAvailable first. The
// outcome arrives later or at once, as the network decides, in HandleShowResult.
void BrellickSdk::ShowSecondaryInterstitial() {
    Log::info("Showing secondary interstitial");
    secondary->show(secondaryInterstitial, [this](SecondaryAds::ShowResult r) { HandleShowResult(r); });
}

bool BrellickSdk::isSecondaryInterstitialAvailable() const { return secondary && secondary->isReady(secondaryInterstitial); }

void BrellickSdk::ShowVideoAds() {
    Log::info("Showing rewarded video");
    secondary->show(secondaryRewarded, [this](SecondaryAds::ShowResult r) { HandleShowResult(r); });
}

bool BrellickSdk::isVideoAdsAvailable() const { return secondary && secondary->isReady(secondaryRewarded); }

// Shared by the interstitial and the rewarded placement. A finished video is logged like any other
// result, and no reward is given here.
void BrellickSdk::HandleShowResult(SecondaryAds::ShowResult result) {
    switch (result) {
        case SecondaryAds::ShowResult::Failed: Log::error("The ad failed to be shown."); break;
        case SecondaryAds::ShowResult::Skipped: Log::info("The ad was skipped before reaching the end."); break;
        case SecondaryAds::ShowResult::Finished: Log::info("The ad was successfully shown."); break;
    }
}

void BrellickSdk::reflect(engine::Fields<BrellickSdk>& f) {
    f.field("gameId", &BrellickSdk::gameId)
        .field("secondaryInterstitial", &BrellickSdk::secondaryInterstitial)
        .field("secondaryRewarded", &BrellickSdk::secondaryRewarded)
        .method("RequestInterstitial", &BrellickSdk::RequestInterstitial)
        .method("ShowInterstitial", &BrellickSdk::ShowInterstitial)
        .method("ShowInterstitialAds", &BrellickSdk::ShowInterstitialAds)
        .method("CreateAndLoadRewardedAd", &BrellickSdk::CreateAndLoadRewardedAd)
        .method("LoadSecondaryInterstitial", &BrellickSdk::LoadSecondaryInterstitial)
        .method("ShowSecondaryInterstitial", &BrellickSdk::ShowSecondaryInterstitial)
        .method("ShowVideoAds", &BrellickSdk::ShowVideoAds)
        .method("ShowBannerAds", &BrellickSdk::ShowBannerAds)
        .method("HideBannerAds", &BrellickSdk::HideBannerAds);
}

EDGEGUARD_COMPONENT(BrellickSdk);
