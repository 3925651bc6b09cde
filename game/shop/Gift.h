// The level gift: opens the running level's gift item in the store and hands over to the level's completion.
#pragma once

#include <string>

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}
class openGifts;
class Freez;
class ShowOpenExplosives;

class Gift : public engine::Component {
public:
    /// The closed gift box.
    engine::Template giftBox;
    /// The opened gift; its first child's sprite shows the item.
    engine::Template openGift;
    /// Message line.
    engine::Text* text = nullptr;
    /// Pointing hand and enemy picture of the drag-and-drop hint.
    engine::Object* hand = nullptr;
    engine::Object* enemyImage = nullptr;
    /// Not read by the logic.
    engine::Object* image = nullptr;
    /// Found in the scene at creation: the gift table, the level's buttons and their counts.
    openGifts* og = nullptr;
    ShowOpenExplosives* soe = nullptr;
    Freez* freez = nullptr;
    /// The box spawned by `generate`, removed when the gift opens.
    engine::Object* gift = nullptr;

    void awake() override;

    /// Opens the running level's gift: store keys, message or hint, the opened gift at `pos`,
    /// then the wave spawner's completion 5 s later (a routine of this component).
    void openGiftMethod(engine::Vec2 pos);
    /// Spawns the closed box after 0.5 s at a random x, y -5.
    engine::Routine generate();
    void handAnimationNtext(const std::string& s, bool isActive);

    static void reflect(engine::Fields<Gift>& f);

private:
    /// Opens item n of catalogue `shopIndex` and equips it; false (with an error) for a bad record.
    bool award(int shopIndex, int n);
};
