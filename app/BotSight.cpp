// The bot's reading of a scene, through names, labels and buttons only.
#include "app/BotSight.h"

#include <cmath>

#include "app/Autoplay.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace app {

using engine::Object;
using engine::Vec2;
using engine::World;

// Answers each question about the scene with a fresh lookup and keeps nothing between calls; a
// missing object, component or number becomes null, zero, empty text or false, so callers can
// simply skip the action.
Object* usableButton(World& world, const std::string& name) {
    Object* o = engine::findTapTarget(world, name);
    if (!o) return nullptr;
    auto* b = o->get<engine::Button>();
    if (!b || !b->enabled || !b->interactable) return nullptr;
    return o;
}

Object* shownObject(World& world, std::string_view name) {
    // An object being removed is passed over, so the search can still reach a live one of the same
    // name.
    for (Object* o : world.objects())
        if (!o->removing() && o->name == name && o->activeInHierarchy()) return o;
    return nullptr;
}

bool shown(World& world, std::string_view name) { return shownObject(world, name) != nullptr; }

int countOn(const Object& button) {
    auto* t = button.getInChildren<engine::Text>();
    // No Text and no leading number both give -1, turned into 0 here so that callers read it as
    // nothing in stock.
    int n = t ? leadingNumber(t->text) : -1;
    return n < 0 ? 0 : n;
}

std::string textAt(const Object& object, std::string_view path) {
    const Object* o = path.empty() ? &object : object.findChild(path);
    if (!o) return {};
    auto* t = o->get<engine::Text>();
    return t ? t->text : std::string();
}

bool tappable(World& world, Vec2 p) {
    // Without a main camera the view is taken as centred on the origin.
    Vec2 c = engine::Camera::main ? engine::Camera::main->transform().position() : Vec2{};
    if (std::fabs(p.x - c.x) > engine::kWorldWidth / 2 || std::fabs(p.y - c.y) > engine::kWorldHeight / 2) return false;
    return engine::EventSystem::buttonAt(world, engine::worldToScreenPoint(p)) == nullptr;
}

}  // namespace app
