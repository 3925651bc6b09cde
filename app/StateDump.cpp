// Builds the state summary from the world, the clocks and the game's providers.
#include "app/StateDump.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/state/StateSummary.h"

namespace app {

namespace {

// The size test must come first: for a shorter name the unsigned subtraction would wrap round and
// `compare` would throw.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string pathOf(const engine::Object& o) {
    std::string p = o.name;
    // Walks up to the root, putting each ancestor's name in front, so a root object's path is just
    // its name.
    for (const engine::Object* q = o.parent(); q; q = q->parent()) p = q->name + "/" + p;
    return p;
}

/// Gives every object a unique key: its name, else its path, else its path with " #n".
template <class Value>
nlohmann::json keyed(const std::vector<std::pair<const engine::Object*, Value>>& items) {
    std::map<std::string, int> nameCount;
    // Names are counted in a pass of their own so that the first object of a shared name gets its
    // path too, not just the later ones.
    for (auto& [o, v] : items) ++nameCount[o->name];
    nlohmann::json out = nlohmann::json::object();
    std::map<std::string, int> used;
    for (auto& [o, v] : items) {
        std::string key = nameCount[o->name] == 1 ? o->name : pathOf(*o);
        // Counts uses of the chosen key: three objects at "Canvas/Text" become "Canvas/Text",
        // "Canvas/Text #2" and "Canvas/Text #3". Without the suffix, later ones would overwrite
        // the first.
        int n = ++used[key];
        if (n > 1) key += " #" + std::to_string(n);
        out[key] = v;
    }
    return out;
}

}  // namespace

nlohmann::json stateSummary(engine::World& world, long long frame) {
    nlohmann::json s = nlohmann::json::object();
    s["scene"] = world.sceneName();
    s["frame"] = frame;
    s["gameTime"] = engine::Time::time;
    s["timeScale"] = engine::Time::timeScale;
    // Set before `fill`, so these keys are present as null even when nothing supplies a value.
    for (const char* k : {"levelNo", "totalEnemyinLevel", "enemy", "spawner", "points", "player"}) s[k] = nullptr;
    StateSummary::fill(s);

    std::map<std::string, int> tags;
    std::vector<std::pair<const engine::Object*, std::string>> texts;
    std::vector<std::pair<const engine::Object*, bool>> panels;
    for (const engine::Object* o : world.objects()) {
        if (o->removing()) continue;
        bool shown = o->activeInHierarchy();
        // Panels are collected before the `shown` test below, so hidden ones are listed as false;
        // tags and texts count active objects only.
        if (endsWith(o->name, "Panel") || endsWith(o->name, "panel")) panels.emplace_back(o, shown);
        if (!shown) continue;
        if (!o->tag().empty() && o->tag() != "Untagged") ++tags[o->tag()];
        // An active object whose Text component is itself disabled is left out.
        if (auto* t = o->get<engine::Text>(); t && t->enabled) texts.emplace_back(o, t->text);
    }
    s["tags"] = tags;
    s["texts"] = keyed(texts);
    s["panels"] = keyed(panels);
    return s;
}

}  // namespace app
