// Helpers of the weapons' level fixture.
#include "tests/game/weapons/WeaponsFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRect.h"

namespace weapons_test {

// Drives and reads the level's HUD by object path and tag: click() presses and releases in
// separate frames at a button's centre, while the other two turn scene objects into values a test
// can compare.
void WeaponsLevelTest::click(const std::string& path) {
    engine::Object* o = byName(path);
    ASSERT_NE(o, nullptr) << path;
    auto* r = o->get<engine::UIRect>();
    ASSERT_NE(r, nullptr) << path;
    engine::Vec2 c = r->screenRect().center();
    world.input().push({engine::InputEvent::Down, c});
    world.step();
    world.input().push({engine::InputEvent::Up, c});
    world.step();
}

std::string WeaponsLevelTest::row(const std::string& tag) const {
    std::string out;
    for (engine::Object* o : world.findWithTag(tag)) {
        auto* sr = o->get<engine::SpriteRenderer>();
        // An object without a sprite renderer also counts as filled.
        out += sr && sr->sprite.name == "ui_clip_empty" ? '.' : '#';
    }
    return out;
}

int WeaponsLevelTest::shotsInFlight() const {
    int n = 0;
    for (engine::Object* o : world.objects())
        if (!o->removing() && o->name.rfind("Shot", 0) == 0) ++n;
    return n;
}

}  // namespace weapons_test
