// What the bot can see of a scene: shown objects, usable buttons, the numbers on labels.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace app {

/// A shown button the pointer can use (enabled and interactable), or null.
engine::Object* usableButton(engine::World& world, const std::string& name);
/// The shown object of this name, or null.
engine::Object* shownObject(engine::World& world, std::string_view name);
bool shown(engine::World& world, std::string_view name);
/// The count a button's first label shows; 0 when it shows none.
int countOn(const engine::Object& button);
/// The text of the Text on `object`'s descendant at `path` ("BuyButton/Label"); empty when none.
std::string textAt(const engine::Object& object, std::string_view path);
/// A world point on screen and not under an interface button (a tap there would press the button).
bool tappable(engine::World& world, engine::Vec2 p);

}  // namespace app
