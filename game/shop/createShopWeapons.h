// The weapon catalogue's rows and equip slots, built from the store when the shop starts.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/shop/ShopRecords.h"

class createShopExplosives;
namespace engine {
class Object;
}

class createShopWeapons : public engine::Component {
public:
    struct Explosives : ShopItem {
        static void reflect(engine::Fields<Explosives>& f) { reflectItem(f, "Weapons"); }
    };
    struct Equip : ShopEquip {
        static void reflect(engine::Fields<Equip>& f) { reflectEquip(f); }
    };
    createShopExplosives* cse = nullptr;
    /// The equip slots, 1 to kSlots.
    static constexpr int kSlots = 3;
    engine::Object* SampleButton = nullptr;
    engine::Object* contentPanel = nullptr;
    std::vector<Equip> EquipArray;
    std::vector<Explosives> list;

    void awake() override;
    void _3EW();
    void fillWeapons();
    static void reflect(engine::Fields<createShopWeapons>& f);
};
