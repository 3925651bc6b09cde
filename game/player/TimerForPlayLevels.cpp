// Life icons: five per entry, turned empty or full from the end of the tag search.
#include "game/player/TimerForPlayLevels.h"

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Spawns a row of life icons for each entry and later switches one icon per entry between full and
// empty. No count is kept: the sprites shown are the state, and each change searches the tagged
// icons from the end for one still showing the sprite to replace.
constexpr int kLives = 5;
}

void TimerForPlayLevels::start() {
    Instance = this;
    engine::Object* parent = container ? container : &object();
    engine::Vec2 origin = parent->transform.position();
    // Each entry starts from the same origin; with space 0.5 its icons stand at x offsets 0, 0.5,
    // 1, 1.5 and 2.
    for (const Timerclass& t : timerClass)
        for (int i = 0; i < kLives; ++i)
            engine::ContentLoader::spawn(world(), t.img, {origin.x + t.space * static_cast<float>(i), origin.y}, 0, parent);
}

void TimerForPlayLevels::onDestroy() {
    // Clears the pointer only while it is this row's, so a newer row keeps its own.
    if (Instance == this) Instance = nullptr;
}

void TimerForPlayLevels::turnLast(bool toBlank) {
    static const engine::TagId kLife = engine::internTag("LevelLife");
    for (const Timerclass& t : timerClass) {
        icons_.clear();
        world().forEachWithTag(kLife, [&](engine::Object* o) { icons_.push_back(o); });
        const engine::Sprite& from = toBlank ? t.red : t.blank;
        const engine::Sprite& to = toBlank ? t.blank : t.red;
        for (auto it = icons_.rbegin(); it != icons_.rend(); ++it) {
            auto* sr = (*it)->get<engine::SpriteRenderer>();
            // For three red icons followed by two blank ones, toBlank skips the last two and
            // blanks the third; when none matches, nothing changes.
            if (sr && sr->sprite == from) {
                sr->sprite = to;
                break;
            }
        }
    }
}

void TimerForPlayLevels::DecreaseClip() { turnLast(true); }
void TimerForPlayLevels::IncreaseClip() { turnLast(false); }

void TimerForPlayLevels::Timerclass::reflect(engine::Fields<Timerclass>& f) {
    f.field("img", &Timerclass::img).field("red", &Timerclass::red).field("blank", &Timerclass::blank).field("space", &Timerclass::space);
}

void TimerForPlayLevels::reflect(engine::Fields<TimerForPlayLevels>& f) {
    f.field("container", &TimerForPlayLevels::container)
        .field("timerClass", &TimerForPlayLevels::timerClass)
        .method("DecreaseClip", &TimerForPlayLevels::DecreaseClip)
        .method("IncreaseClip", &TimerForPlayLevels::IncreaseClip);
}

EDGEGUARD_COMPONENT(TimerForPlayLevels);
