// Spends coins: opens, stocks and upgrades items; equips and unequips them.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class createShopWeapons;
class createShopExplosives;
class createShopDefense;
class SampleButtonScript;
struct ShopItem;
namespace engine {
class Object;
}

class BuyCoins : public engine::Component {
public:
    createShopWeapons* csWeapons = nullptr;
    createShopExplosives* csExplosives = nullptr;
    createShopDefense* csDefense = nullptr;
    /// Colour of a row's coin icon beside the price once the item is opened.
    engine::Color coincolor{1, 0.84f, 0.2f, 1};
    /// A notice shown for two seconds (unscaled) when a purchase is refused for want of coins.
    engine::Object* notEnoughCoins = nullptr;

    void awake() override;
    void update() override;
    void Buycoin(int ItemsIndex);
    void EuipButtonsList(int weaponIndex);
    void EuipButtonsListExplosives(int ExplosiveIndex);
    void imagenullW(int a);
    void imagenullExplosives(int a);
    void EquipButtonVisibility(int weaponIndex);
    void EquipButtonVisibilityExplosives(int ExplosiveIndex);
    void weaponsIncrement(const std::string& indexer, int index, int amount);
    void ExplosivesIncrement(const std::string& indexer, int index, int amount);
    void MaxAmmount(const std::string& indexer, int index);
    void MaxAmmountExplosives(const std::string& indexer, int index);
    void buttons(const engine::Sprite& open, const std::string& indexer, int coins);
    void buttonsExplosives(const engine::Sprite& open, const std::string& indexer, int coins);
    void buttonsDefense(const engine::Sprite& open, const std::string& indexer, int coins);
    void DefenseIncrement(const std::string& indexer, int index);
    static void reflect(engine::Fields<BuyCoins>& f);

private:
    struct Catalogue;
    static const Catalogue kWeapons;
    static const Catalogue kExplosives;

    void buyWeapon(int ItemsIndex);
    void buyExplosive(int ItemsIndex);
    void buyDefense(int ItemsIndex);
    /// An ammunition purchase or an opening in a catalogue with a stock (every weapon but the shotgun).
    void buyStock(const Catalogue& c, const ShopItem& v);
    void countOpening(const Catalogue& c);
    static void addStock(const Catalogue& c, SampleButtonScript& r, int index, int amount);
    static void logCount(const Catalogue& c, int index);
    void markFull(const Catalogue& c, const std::string& indexer, int index);
    void showOpened(const Catalogue& c, const engine::Sprite& open, const std::string& indexer, int coins);
    template <class Slots>
    void equipItem(const Catalogue& c, const Slots& slots, int itemIndex);
    template <class Slots, class Items>
    void emptySlot(const Catalogue& c, const Slots& slots, const Items& items, int a);
    engine::Color coinTint() const;
    /// The item of the showing tab is below its limit (or, a defense, not yet opened).
    bool canTakeMore(int ItemsIndex) const;
    static constexpr double kNoticeSeconds = 2;
    double noticeUntil_ = 0;
};
