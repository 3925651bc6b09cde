// The defense catalogue's rows, built from the store when the shop starts.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/shop/ShopRecords.h"

// Describes the component that turns a list of defense records into shop rows. Each record adds
// its row object to the common shop fields, and the fill borrows the coin tint of the explosive
// catalogue found in awake.
class createShopExplosives;
namespace engine {
class Object;
}

class createShopDefense : public engine::Component {
public:
    struct Explosives : ShopRecord {
        engine::Object* Defense = nullptr;
        static void reflect(engine::Fields<Explosives>& f) { reflectRecord(f).field("Defense", &Explosives::Defense); }
    };
    engine::Object* SampleButton = nullptr;
    engine::Object* contentPanel = nullptr;
    std::vector<Explosives> list;
    // Set by awake, not a reflected field; the fill also works while it is null.
    createShopExplosives* cse = nullptr;

    void awake() override;
    void fillDefense();
    static void reflect(engine::Fields<createShopDefense>& f);
};
