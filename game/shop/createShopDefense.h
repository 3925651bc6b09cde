// The defense catalogue's rows, built from the store when the shop starts.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class createShopExplosives;
namespace engine {
class Object;
}

class createShopDefense : public engine::Component {
public:
    struct Explosives {
        std::string name;
        int index = 0;
        int coins = 0;
        engine::Sprite close;
        engine::Sprite open;
        std::string unlockonEpisode;
        std::string unlockonLevel;
        std::string unlockcoinText;
        int FirstUnlockCoins = 0;
        engine::Object* Defense = nullptr;
        engine::EventCalls Buy;
        static void reflect(engine::Fields<Explosives>& f);
    };
    engine::Object* SampleButton = nullptr;
    engine::Object* contentPanel = nullptr;
    std::vector<Explosives> list;
    createShopExplosives* cse = nullptr;

    void awake() override;
    void fillDefense();
    static void reflect(engine::Fields<createShopDefense>& f);
};
