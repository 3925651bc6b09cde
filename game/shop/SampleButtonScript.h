// One shop row's parts: counts, names, prices, pictures, buy and equip buttons.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
class Image;
class Button;
class Object;
}  // namespace engine

class SampleButtonScript : public engine::Component {
public:
    engine::Text* noOfWeapons = nullptr;
    engine::Text* EquipOrNot = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::Text* Name = nullptr;
    engine::Text* CoinText = nullptr;
    engine::Image* image = nullptr;
    engine::Button* Equiped = nullptr;
    engine::Object* equipGO = nullptr;
    engine::Object* owned = nullptr;
    engine::Image* CoinButtonImage = nullptr;
    engine::Image* BuyButtonCoinImage = nullptr;

    /// The buy button's label: the first text among its children.
    engine::Text* buyLabel() const;
    /// The buy button's own picture, tinted grey or white.
    engine::Image* buyImage() const;
    static void reflect(engine::Fields<SampleButtonScript>& f);
};
