// The reload boost: dragged onto the battlefield it shortens the reload tick for 20 s; bought with coins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

/// One per level scene. `drag`/`drop` are bound to the press and release of the boost button,
/// the purchase panel's buttons to `reapersPurchase(5000 | 10000 | 15000)` and `Close`.
class Reapers : public engine::Component {
public:
    /// Boost count on the boost button.
    engine::Text* NoofReapers = nullptr;
    /// Seconds left of the running boost; empty when none runs.
    engine::Text* countDownTimer = nullptr;
    engine::Object* PurchaseReapers = nullptr;
    /// Boost count on the purchase panel.
    engine::Text* updateNo = nullptr;
    /// Shown for two seconds (unscaled) when a purchase is refused for want of coins.
    engine::Object* notEnoughCoins = nullptr;

    void start() override;
    void update() override;

    void drag();
    /// Released on the battlefield: starts a boost, or opens the purchase panel (and stops the game) when none is owned.
    void drop();
    void openPurchasePanel();
    /// Hides the purchase panel and lets the game run again.
    void Close();
    void reapersPurchase(int coins);
    void setReaper(int amount, int coins);

    bool running() const { return isStartReaper; }
    float secondsLeft() const { return myTimer; }

    static void reflect(engine::Fields<Reapers>& f);

private:
    void showCount(engine::Text* t);
    bool isStartReaper = false;
    float myTimer = 20;
    double noticeUntil_ = 0;
};
