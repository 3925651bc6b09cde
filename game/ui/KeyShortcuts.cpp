// Gun keys click the gun buttons; explosive keys press a button and the next pointer press drops it.
#include "game/ui/KeyShortcuts.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "game/state/BattleFlags.h"

namespace {

engine::Button* usable(engine::Object* o) {
    engine::Button* b = o && o->activeInHierarchy() && !o->removing() ? o->get<engine::Button>() : nullptr;
    return b && b->interactable ? b : nullptr;
}

float leftEdge(engine::Object* o) {
    const engine::UIRect* r = o->get<engine::UIRect>();
    return r ? r->position.x : 0.f;
}

}  // namespace

void KeyShortcuts::release() {
    if (engine::Button* b = armed_ ? armed_->get<engine::Button>() : nullptr) b->onRelease.invoke();
    armed_ = nullptr;
    pressed_ = false;
}

void KeyShortcuts::update() {
    engine::Input& input = world().input();
    for (int n = 1; n <= 4; ++n)
        if (input.keyDown(engine::digitKey(n)) && n <= static_cast<int>(gunButtons.size()))
            if (engine::Button* b = usable(gunButtons[static_cast<std::size_t>(n - 1)])) b->onClick.invoke();

    bool explosiveKey = false;
    for (int n = 5; n <= 9; ++n) explosiveKey = explosiveKey || input.keyDown(engine::digitKey(n));
    // The shown row, left to right, only in a frame that has an explosive key.
    shown_.clear();
    if (explosiveKey) {
        for (engine::Object* o : explosiveButtons)
            if (usable(o)) shown_.push_back(o);
        std::stable_sort(shown_.begin(), shown_.end(), [](engine::Object* a, engine::Object* b) { return leftEdge(a) < leftEdge(b); });
    }
    for (int n = 5; n <= 9 && explosiveKey; ++n) {
        if (!input.keyDown(engine::digitKey(n)) || n - 5 >= static_cast<int>(shown_.size())) continue;
        engine::Object* o = shown_[static_cast<std::size_t>(n - 5)];
        bool again = armed_ == o;
        if (armed_) release();  // a second key, or the same one: the armed drop is cancelled
        if (!again) {
            armed_ = o;
            o->get<engine::Button>()->onPress.invoke();
        }
    }

    if (!armed_) return;
    // The drop-zone test has seen the press already this frame; this press must not fire.
    if (input.pointerDown()) {
        if (world().events().pressOnUi()) {
            release();
            return;
        }
        pressed_ = true;
        battle::WeaponsUpdate.underPanel = false;
    }
    if (pressed_ && input.pointerUp()) release();
}

void KeyShortcuts::reflect(engine::Fields<KeyShortcuts>& f) {
    f.field("gunButtons", &KeyShortcuts::gunButtons).field("explosiveButtons", &KeyShortcuts::explosiveButtons);
}

EDGEGUARD_COMPONENT(KeyShortcuts);
