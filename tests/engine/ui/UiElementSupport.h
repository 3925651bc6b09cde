// A bare interface element for tests: a named object with a rectangle in design pixels from the top-left.
#pragma once

#include "engine/core/World.h"
#include "engine/ui/UIRect.h"

inline engine::Object* makeUiElement(engine::World& world, const char* name, engine::UIRect::Rect r,
                                     engine::Object* parent = nullptr, int order = 0) {
    engine::Object* o = world.createObject(name);
    if (parent) o->setParent(parent, false);
    auto* u = o->add<engine::UIRect>();
    u->anchor = u->pivot = {0, 0};
    u->position = {r.x, r.y};
    u->size = {r.w, r.h};
    u->order = order;
    return o;
}
