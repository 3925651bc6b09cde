// The gallery's card of one enemy kind: its name and what it does, for the kinds already met.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

class EnemyCard : public engine::Component {
public:
    struct Kind {
        std::string Name;
        /// Health, speed, damage and the like, one fact a line.
        std::string info;
        engine::Sprite picture;
        /// The level on which the kind first comes (it is revealed from there, as in the gallery).
        int index = 1;
        static void reflect(engine::Fields<Kind>& f);
    };
    /// In the order of the gallery's entries: Show(i) is the card of entry i.
    std::vector<Kind> kinds;
    engine::Object* panel = nullptr;
    engine::Text* title = nullptr;
    engine::Text* body = nullptr;
    engine::Image* picture = nullptr;

    /// Shows the card of kind i if the player has met it (stored "Level" at least its index);
    /// silhouettes and numbers out of range show nothing.
    void Show(int i);
    void Hide();
    static void reflect(engine::Fields<EnemyCard>& f);
};
