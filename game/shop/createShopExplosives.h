// The explosive catalogue's rows and equip slots, built from the store when the shop starts.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/shop/ShopRecords.h"

namespace engine {
class Object;
}

class createShopExplosives : public engine::Component {
public:
    struct Explosives : ShopItem {
        static void reflect(engine::Fields<Explosives>& f) { reflectItem(f, "ExplosivesGo"); }
    };
    struct Equip : ShopEquip {
        static void reflect(engine::Fields<Equip>& f) { reflectEquip(f); }
    };
    /// Tint of the coin icons on rows of all three catalogues.
    engine::Color myColor{1, 0.84f, 0.2f, 1};
    /// The equip slots, 1 to kSlots.
    static constexpr int kSlots = 4;
    engine::Object* SampleButton = nullptr;
    engine::Object* contentPanel = nullptr;
    std::vector<Equip> EquipArrayExplosives;
    std::vector<Explosives> list;

    void awake() override;
    void _3EW();
    void fillExplo();
    static void reflect(engine::Fields<createShopExplosives>& f);
};
