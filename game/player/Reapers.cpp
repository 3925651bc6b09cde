// Reload boost: drag and drop, the 20 s countdown, and buying boosts with coins.
#include "game/player/Reapers.h"

#include <cmath>
#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/player/WeaponsUpdate.h"
#include "game/state/BattleFlags.h"
#include "game/state/PrefsClass.h"

namespace {
// Spends a stored boost to lower the weapons' reload threshold for a countdown, and sells boosts
// for coins kept in the same store. The press raises a flag that drop tests at the release; with
// stock the drop starts the countdown that update runs down and ends, without stock it opens the
// purchase panel and stops game time. A purchase goes through setReaper, which books coins and
// boosts and refreshes both counts, and Close lets time run again.
constexpr float kBoostSeconds = 20;
constexpr int kBoostReload = 1;
constexpr int kNormalReload = 3;
}  // namespace

void Reapers::showCount(engine::Text* t) {
    if (t) t->text = std::to_string(world().store().GetInt(PrefsClass::Reapers));
}

void Reapers::start() {
    const int owned = world().store().GetInt(PrefsClass::Reapers);
    if (NoofReapers) NoofReapers->text = owned > 0 ? std::to_string(owned) : "0";
}

void Reapers::drag() { battle::Freez.isFreezPanel = true; }

void Reapers::drop() {
    // The press set this flag; if it is still set at the release, the drop is ignored and nothing
    // is spent.
    if (battle::Freez.isFreezPanel) return;
    engine::ProgressStore& store = world().store();
    const int owned = store.GetInt(PrefsClass::Reapers);
    if (owned <= 0) {
        if (PurchaseReapers) PurchaseReapers->SetActive(true);
        showCount(updateNo);
        engine::Time::timeScale = 0;
        return;
    }
    // A drop during a running boost restarts the countdown instead of adding to it, and still
    // spends one: with 12 s left the clock goes back to 20.
    myTimer = kBoostSeconds;
    WeaponsUpdate::reloadClip = kBoostReload;
    engine::addInt(store, PrefsClass::Reapers, -1);
    showCount(NoofReapers);
    isStartReaper = true;
}

void Reapers::update() {
    // The notice counts on unscaled time: the purchase panel stops the game.
    if (notEnoughCoins && noticeUntil_ > 0 && engine::Time::unscaledTime >= noticeUntil_) {
        notEnoughCoins->SetActive(false);
        noticeUntil_ = 0;
    }
    if (!isStartReaper) return;
    myTimer -= engine::Time::deltaTime;
    // Rounded to the nearest second, so the text already reads 0 at 0.4 s while the boost still
    // runs.
    if (countDownTimer) countDownTimer->text = std::to_string(std::lround(myTimer));
    if (myTimer <= 0) {
        myTimer = 0;
        if (countDownTimer) countDownTimer->text.clear();
        WeaponsUpdate::reloadClip = kNormalReload;
        isStartReaper = false;
    }
}

// Unlike a drop without stock, this leaves timeScale as it is.
void Reapers::openPurchasePanel() {
    if (PurchaseReapers) PurchaseReapers->SetActive(true);
    showCount(updateNo);
}

void Reapers::Close() {
    if (PurchaseReapers) PurchaseReapers->SetActive(false);
    engine::Time::timeScale = 1;
}

void Reapers::reapersPurchase(int coins) {
    // Clears the flag that WeaponsUpdate needs before it fires, on a refused purchase too.
    WeaponsUpdate::underPanel = false;
    const int balance = world().store().GetInt(PrefsClass::TotalCoins);
    if (balance < coins) {
        if (notEnoughCoins) {
            notEnoughCoins->SetActive(true);
            noticeUntil_ = engine::Time::unscaledTime + 2;
        }
        return;
    }
    // The price picks the pack, at 1000 coins a boost in all three; another amount changes
    // nothing, even when the balance covers it.
    switch (coins) {
        case 5000:
            engine::Log::info("Reaper Purchase : " + std::to_string(balance) + "Coind From Buttons : " + std::to_string(coins));
            setReaper(5, 5000);
            break;
        case 10000: setReaper(10, 10000); break;
        case 15000: setReaper(15, 15000); break;
        default: break;
    }
}

// Does not test the balance itself: reapersPurchase has compared it with the price before calling.
void Reapers::setReaper(int amount, int coins) {
    engine::ProgressStore& store = world().store();
    engine::addInt(store, PrefsClass::TotalCoins, -static_cast<long long>(coins));
    engine::addInt(store, PrefsClass::Reapers, amount);
    showCount(NoofReapers);
    showCount(updateNo);
}

void Reapers::reflect(engine::Fields<Reapers>& f) {
    f.field("NoofReapers", &Reapers::NoofReapers)
        .field("notEnoughCoins", &Reapers::notEnoughCoins)
        .field("countDownTimer", &Reapers::countDownTimer)
        .field("PurchaseReapers", &Reapers::PurchaseReapers)
        .field("updateNo", &Reapers::updateNo)
        .method("drag", &Reapers::drag)
        .method("drop", &Reapers::drop)
        .method("openPurchasePanel", &Reapers::openPurchasePanel)
        .method("Close", &Reapers::Close)
        .method("reapersPurchase", &Reapers::reapersPurchase);
}

EDGEGUARD_COMPONENT(Reapers);
