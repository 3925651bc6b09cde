// The ad manager over house ads, and game services over the local account.
#include <gtest/gtest.h>

#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Text.h"
#include "game/services/Achievements.h"
#include "game/services/BrellickSdk.h"
#include "game/services/GameServices.h"
#include "game/services/FenwoldResource.h"
#include "game/services/PlayGameScript.h"

using namespace engine;

namespace {

// Drives the ad manager and the achievement scripts through simulated time and checks them mostly
// by the lines they log. Log text is therefore part of what is tested, and rewording a message
// breaks a test. Ads load, show and close over seconds, and sign-in also takes time, so the tests
// wait with seconds() between a request and its result. The active game services object is static,
// so SetUp clears it and a replacement installed by one test does not serve the next.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        world.setStore(&store);
        GameServices::setActive(nullptr);
    }
    void seconds(double s) {
        // One step counts as a sixtieth of a second. Adding 0.5 rounds to the nearest frame, so a
        // product that lands just under a whole number does not lose a step: 4.5 s gives 270 steps
        // and 0.1 s gives 6.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.step();
    }
    MemoryStore store;
    World world;
    CaptureSink log;
    ScopedSink sink{log};
};

TEST_F(ServicesTest, InterstitialLoadsShowsClosesAndIsRequestedAgain) {
    auto* sdk = world.createObject("Ads")->add<BrellickSdk>();
    EXPECT_TRUE(log.contains("===== BrellickSdk Awake"));
    seconds(0.5);
    EXPECT_EQ(BrellickSdk::instance, sdk);
    // The request goes out within the first half second, but loading takes longer, so showing now
    // must only log that the ad is not ready.
    EXPECT_EQ(log.count("Request for interstitial"), 1);
    EXPECT_FALSE(sdk->IsReady());
    sdk->ShowInterstitial();
    EXPECT_TRUE(log.contains("Interstitial is not ready yet."));
    seconds(2);
    EXPECT_TRUE(log.contains("HandleInterstitialLoaded event received."));
    ASSERT_TRUE(sdk->IsReady());
    sdk->ShowInterstitial();
    EXPECT_TRUE(log.contains("show interstitial"));
    EXPECT_TRUE(log.contains("HandleInterstitialOpened event received"));
    EXPECT_NE(world.findByName("HouseAd(Clone)"), nullptr);
    // Showing uses up the loaded ad, so readiness drops while the ad is still on screen.
    EXPECT_FALSE(sdk->IsReady());
    seconds(4.5);  // closes by itself
    EXPECT_EQ(world.findByName("HouseAd(Clone)"), nullptr);
    EXPECT_TRUE(log.contains("HandleInterstitialClosed event received"));
    EXPECT_EQ(log.count("Request for interstitial"), 2);
    // Closing sent the second request, so readiness returns only after another load time.
    seconds(2.1);
    EXPECT_TRUE(sdk->IsReady());
}

TEST_F(ServicesTest, RewardsAndSecondaryAdsGrantNothing) {
    auto* sdk = world.createObject("Ads")->add<BrellickSdk>();
    // This entry is the only one the store may hold at the end. The reward event names 10 coins,
    // yet the balance has to stay at 7.
    store.SetInt("TotalCoins", 7);
    seconds(0.1);
    sdk->CreateAndLoadRewardedAd();
    sdk->LoadSecondaryInterstitial();
    seconds(2.1);
    EXPECT_TRUE(log.contains("HandleRewardedAdLoaded event received"));
    BrellickSdk::rewardedAd->show();
    sdk->ShowSecondaryInterstitial();
    seconds(4.5);
    EXPECT_TRUE(log.contains("HandleRewardedAdRewarded event received for 10 coins"));
    EXPECT_TRUE(log.contains("The ad was successfully shown."));
    sdk->ShowVideoAds();  // never loaded
    EXPECT_TRUE(log.contains("The ad failed to be shown."));
    auto entries = store.entries();
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(store.GetInt("TotalCoins"), 7);
}

TEST_F(ServicesTest, TheAdIsATipCardTheNextShowTurnsAndItsCloseButtonWorksAtOnce) {
    auto* sdk = world.createObject("Ads")->add<BrellickSdk>();
    seconds(2.5);
    std::string titles[2];
    for (std::string& title : titles) {
        ASSERT_TRUE(sdk->IsReady());
        sdk->ShowInterstitial();
        world.step();
        Object* card = world.findByName("HouseAd(Clone)");
        ASSERT_NE(card, nullptr);
        title = card->findChild("Card/Title")->get<Text>()->text;
        EXPECT_FALSE(title.empty());
        EXPECT_FALSE(card->findChild("Card/Text")->get<Text>()->text.empty());
        // The X at the card's top right corner, pressed in the ad's first frames.
        world.input().push({InputEvent::Down, {1094, 146}});
        world.step();
        world.input().push({InputEvent::Up, {1094, 146}});
        world.step();
        EXPECT_EQ(world.findByName("HouseAd(Clone)"), nullptr);
        // Closing the ad requests the next one, and this wait lets it load before the second round
        // asserts that it is ready.
        seconds(2.1);
    }
    EXPECT_NE(titles[0], titles[1]);
}

TEST_F(ServicesTest, SignInReportsTheStateAtRequestAndTheListNeedsASignedInPlayer) {
    world.createObject("Services")->add<PlayGameScript>();
    seconds(0.1);
    // The sign-in result is logged when it is requested, before the account has finished signing
    // in, so the first report is a failure even though sign-in succeeds about a second later.
    EXPECT_TRUE(log.contains("Failed"));
    PlayGameScript::ShowAchievementsUI();
    EXPECT_TRUE(log.contains("Authentication Failed"));
    EXPECT_EQ(world.findByName("AchievementsList(Clone)"), nullptr);
    PlayGameScript::UnlockAchievement("EG_hunter");
    EXPECT_TRUE(log.contains("Achievement UnlockedFalse"));
    seconds(1.1);
    // The same id refused before sign-in is accepted now, so the earlier failure must not have
    // marked it as done.
    PlayGameScript::UnlockAchievement("EG_hunter");
    EXPECT_TRUE(log.contains("Achievement UnlockedTrue"));
    EXPECT_EQ(store.GetInt("Achievement:EG_hunter"), 1);
    PlayGameScript::ShowAchievementsUI();
    seconds(0.1);
    EXPECT_NE(world.findByName("AchievementsList(Clone)"), nullptr);
}

/// The local account, refusing the next `refusals` reports.
class RefusingServices : public LocalGameServices {
public:
    int refusals = 0;
    void reportProgress(const std::string& id, double percent, std::function<void(bool)> done) override {
        if (refusals > 0) {
            --refusals;
            // A refusal never reaches the local account, so nothing is stored for it. The callback
            // is tested first because calling an empty std::function throws.
            if (done) done(false);
            return;
        }
        LocalGameServices::reportProgress(id, percent, std::move(done));
    }
};

TEST_F(ServicesTest, EachAchievementIsReportedOnceAndARefusedReportIsTriedAgainLater) {
    auto owned = std::make_unique<RefusingServices>();
    // Ownership moves to GameServices on the next line, so this raw pointer is kept to set the
    // refusals afterwards.
    RefusingServices* account = owned.get();
    GameServices::setActive(std::move(owned));
    account->refusals = 1;
    store.SetInt("KillEnemy", 150);
    store.SetInt("Level", 45);
    world.createObject("Services")->add<PlayGameScript>();
    world.createObject("Watcher")->add<Achievements>();
    auto lines = [&](const std::string& text) {
        int n = 0;
        // Whole lines are compared, so a short text such as Hunter is not counted inside a longer
        // message.
        for (const auto& l : log.lines) n += l.text == text;
        return n;
    };
    // Ten seconds cover the sign-in, the refused report and its retry 5 s later. That makes four
    // reports, one refused and three accepted.
    seconds(10);
    EXPECT_EQ(lines("Achievement UnlockedFalse"), 1) << "the first report after the sign-in is refused, and tried once more 5 s later";
    EXPECT_EQ(lines("Achievement UnlockedTrue"), 3) << "hunter, bird control, bird control champ";
    EXPECT_EQ(lines("Hunter"), 1);
    EXPECT_EQ(lines("45"), 1);
    EXPECT_EQ(store.GetInt("Achievement:" + FenwoldResource::achievement_hunter()), 1);

    // The next scene's watcher finds them unlocked; a new threshold is reported once.
    const std::size_t before = log.lines.size();
    world.createObject("NextWatcher")->add<Achievements>();
    seconds(2);
    EXPECT_EQ(log.lines.size(), before);
    store.SetInt("KillEnemy", 500);
    // Both watchers are in the world here, yet passing 500 kills must give a single Exterminator
    // line and raise the accepted total from 3 to 4.
    seconds(5);
    EXPECT_EQ(lines("Exterminator"), 1);
    EXPECT_EQ(lines("Achievement UnlockedTrue"), 4);
}

}  // namespace
