// The random gift: in half of the level plays, a request grants one more of an equipped explosive.
#pragma once

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"

class Freez;
class ShowOpenExplosives;

class RandomGift : public engine::Component {
public:
    /// 0 or 1, drawn at creation: 1 lets every request of this level grant.
    int randomNumber = 0;
    /// The opened random gift; its first child's sprite shows the explosive.
    engine::Template opengift;
    /// Found at creation: the level's explosive list and their counts.
    ShowOpenExplosives* showopenExplosives = nullptr;
    Freez* freeze = nullptr;
    /// The scene's random gift; null once it is gone.
    static inline RandomGift* Instance = nullptr;

    void awake() override;
    void onDestroy() override;

    /// Called by the wave spawner at the steps marked with a gift: when this level's draw allows,
    /// one more of the explosive in a randomly drawn equip slot (nothing for an empty slot).
    void randomGiftGenenrate();

    static void reflect(engine::Fields<RandomGift>& f);
};
