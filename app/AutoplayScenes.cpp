// The bot between levels: the menu, the level page, the shop, and a level that runs too long.
#include <algorithm>
#include <string>

#include "app/Autoplay.h"
#include "app/BotContract.h"
#include "app/BotSight.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UIRect.h"

namespace app {

using engine::Object;
using engine::World;

namespace bc = botcontract;

namespace {

/// The number after the first line break of a label ("Unlock Now! \n4000"); -1 when none.
int secondLineNumber(const std::string& label) {
    std::size_t nl = label.find('\n');
    return nl == std::string::npos ? -1 : leadingNumber(label.substr(nl + 1));
}

/// What a purchase or an equip changes on the shop screen, as one string.
std::string fingerprint(const ShopView& v) {
    std::string f = std::to_string(v.coins);
    for (const auto& rows : v.rows)
        for (const ShopRow& r : rows)
            f += "|" + std::to_string(r.opened) + "," + std::to_string(r.count) + "," + std::to_string(r.equipShown);
    return f;
}

const char* kindName(ShopAction::Kind k) { return k == ShopAction::Kind::Equip ? "equip" : "buy"; }

}  // namespace

ShopView readShop(World& world) {
    ShopView v;
    if (Object* coins = shownObject(world, bc::kCoinText)) v.coins = std::max(0, leadingNumber(textAt(*coins, "")));
    for (int c = 0; c < 3; ++c)
        for (int i = 1; i <= bc::kShopRowCounts[c]; ++i) {
            Object* row = world.findByName(std::string(bc::kShopRowPrefixes[c]) + std::to_string(i));
            if (!row) continue;
            ShopRow r;
            r.index = i;
            const std::string label = textAt(*row, "BuyButton/Label");
            r.opened = !label.empty() && label.rfind("Unlock", 0) != 0;
            r.atMax = label == "MAX" || label == "Max";
            r.count = leadingNumber(textAt(*row, "Count"));
            r.price = r.opened ? leadingNumber(textAt(*row, "Price")) : -1;
            r.unlockPrice = r.opened ? -1 : secondLineNumber(label);
            const Object* equip = row->findChild("EquipGO");
            r.equipShown = equip && equip->activeSelf();
            v.rows[c].push_back(r);
        }
    return v;
}

void Autoplay::playMenu(World& world) {
    if (frame_ < nextMenuPress_) return;
    Object* button = usableButton(world, std::string(wantShop_ ? bc::kShopButton : bc::kPlayButton));
    if (!button) return;
    press(*button, wantShop_ ? "menu: shop" : "menu: play");
    ++counts_.menuPresses;
}

void Autoplay::playLevelPage(World& world) {
    if (frame_ < nextMenuPress_) return;
    if (wantShop_) {
        if (Object* shop = usableButton(world, std::string(bc::kShopButton))) {
            press(*shop, "level page: shop");
            ++counts_.menuPresses;
        }
        return;
    }
    // The newest released level: the highest one whose button can be pressed.
    Object* target = nullptr;
    int level = 0;
    for (int n = std::max(1, s_.lastLevel); n >= 1 && !target; --n)
        if (Object* b = usableButton(world, std::string(bc::kLevelButtonPrefix) + std::to_string(n))) {
            target = b;
            level = n;
        }
    if (!target) return;
    // Turn the pages until the button shows inside the scroll view.
    const Object* view = shownObject(world, bc::kLevelScroll);
    const auto* viewRect = view ? view->get<engine::UIRect>() : nullptr;
    const engine::Vec2 at = engine::screenPointOf(*target);
    if (viewRect && !viewRect->screenRect().contains(at)) {
        const bool right = at.x > viewRect->screenRect().center().x;
        if (Object* turn = usableButton(world, std::string(right ? bc::kNextPage : bc::kPreviousPage))) {
            press(*turn, right ? "level page: next page" : "level page: previous page");
            ++counts_.menuPresses;
        }
        return;
    }
    press(*target, "level page: Level" + std::to_string(level));
    ++counts_.menuPresses;
}

void Autoplay::playShop(World& world) {
    if (frame_ < nextMenuPress_) return;
    // Only the shown tab's rows can be read: look at every tab once a visit, then decide on what
    // was seen (a row changes only while its tab is shown).
    ShopView view = readShop(world);
    for (int c = 0; c < 3; ++c)
        if (!view.rows[c].empty()) {
            seenRows_[c] = view.rows[c];
            seenTab_[c] = true;
        }
    for (int c = 0; c < 3; ++c)
        if (!seenTab_[c]) {
            if (Object* tab = usableButton(world, std::string(bc::kShopTabs[c]))) {
                press(*tab, "shop: " + std::string(bc::kShopTabs[c]));
                ++counts_.shopPresses;
                return;
            }
            seenTab_[c] = true;  // no such tab to look at
        }
    view.rows = seenRows_;
    const std::string look = fingerprint(view);
    // An action that left the shop as it was is refused; it is not asked for again this visit.
    if (lastShop_.kind != ShopAction::Kind::None && look == lastShopLook_) refused_.insert(lastShop_.key());
    lastShop_ = {};
    const ShopAction a = nextShopAction(view, s_.shop, refused_);
    if (a.kind == ShopAction::Kind::None) {
        if (Object* back = usableButton(world, std::string(bc::kBackButton))) {
            wantShop_ = false;
            press(*back, "shop: back");
            ++counts_.shopPresses;
        }
        return;
    }
    const int c = static_cast<int>(a.catalogue);
    if (!shown(world, bc::kShopPanels[c])) {
        if (Object* tab = usableButton(world, std::string(bc::kShopTabs[c]))) {
            press(*tab, "shop: " + std::string(bc::kShopTabs[c]));
            ++counts_.shopPresses;
        }
        return;
    }
    const std::string rowName = std::string(bc::kShopRowPrefixes[c]) + std::to_string(a.index);
    Object* row = shownObject(world, rowName);
    Object* button = row ? row->findChild(a.kind == ShopAction::Kind::Equip ? "EquipGO/EquipButton" : "BuyButton") : nullptr;
    if (!button || !button->activeInHierarchy()) {
        refused_.insert(a.key());
        return;
    }
    lastShop_ = a;
    lastShopLook_ = look;
    press(*button, std::string("shop: ") + kindName(a.kind) + " " + rowName + " (" + a.rule + ")", a.kind == ShopAction::Kind::Buy);
    ++counts_.shopPresses;
}

bool Autoplay::restartLongLevel(World& world) {
    if (levelNumber(scene_) < 0 || sceneFrame_ < s_.levelFrameCap) return false;
    if (frame_ < nextMenuPress_) return true;
    if (Object* pause = shownObject(world, bc::kPausePanel)) {
        if (Object* retry = pause->findChild(bc::kRetryButton)) {
            if (countFailure()) return true;
            press(*retry, "pause: retry " + scene_);
            ++counts_.restarts;
        }
        return true;
    }
    if (Object* button = usableButton(world, std::string(bc::kPauseButton))) press(*button, "pause");
    return true;
}

}  // namespace app
