// The component registry and the codecs that are not templates.
#include "engine/content/Registry.h"

#include <cmath>

#include <cstdio>

#include "engine/core/World.h"

namespace engine {

// An empty Template yields a function-level static empty string, so the returned reference is
// valid either way. With a recipe set, the reference points into that recipe and lasts only as
// long as something keeps the recipe alive.
const std::string& Template::name() const {
    static const std::string none;
    return recipe ? recipe->name : none;
}

// Creates the instance on the first call and returns the same one afterwards. The ComponentType
// keeps ownership, so callers must not delete the result.
Component* ComponentType::prototype() const {
    if (!prototype_) prototype_ = create();
    return prototype_.get();
}

// A local static is built on first use, so registration code that runs during static
// initialisation in another source file still finds a constructed registry.
ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry r;
    return r;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

// Matches the exact type only: a class derived from a registered one gets null, not its base's
// entry.
const ComponentType* ComponentRegistry::find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

// The view points into the registry's own string rather than a copy. An unregistered type gives an
// empty view.
std::string_view registeredTypeName(const Component& c) {
    const ComponentType* t = ComponentRegistry::instance().find(typeid(c));
    return t ? std::string_view(t->name) : std::string_view{};
}

std::vector<std::string> ComponentRegistry::unknown(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (!find(n)) out.push_back(n);
    return out;
}

// An empty result means every name in the frame order is registered; otherwise all missing names
// are listed in one message.
std::string frameOrderProblem() {
    std::vector<std::string> missing = ComponentRegistry::instance().unknown(World::orderedTypeNames());
    if (missing.empty()) return {};
    std::string msg = "the frame order names unregistered component types:";
    for (const std::string& n : missing) msg += " " + n;
    return msg;
}

// Adding a name twice returns the existing entry with its methods intact. Entries are held by
// pointer, so a ComponentType keeps its address as the map grows, which recipes and the event
// checks below rely on when they store or compare type pointers. The map lookup must come before
// the move, which empties `name`.
ComponentType& ComponentRegistry::add(std::string name) {
    auto& slot = types_[name];
    if (!slot) slot = std::make_unique<ComponentType>();
    slot->name = std::move(name);
    return *slot;
}

// False means the type is unregistered or does not expose the method; nothing has been called
// then. `arg` is passed on whether or not the method uses it.
bool ComponentRegistry::invoke(Component& c, std::string_view method, int arg) {
    const ComponentType* type = instance().find(c.typeName());
    if (!type) return false;
    auto m = type->methods.find(method);
    if (m == type->methods.end()) return false;
    m->second.call(c, arg);
    return true;
}

// Only the first component that exposes the method receives the call. The loop returns straight
// after it, so the component list is not read again once the method may have changed it.
bool ComponentRegistry::invoke(Object& object, std::string_view method, int arg) {
    auto& comps = object.components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (invoke(*comps[i], method, arg)) return true;
    return false;
}

std::string jsonTypeName(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}

// The caller must have checked that `j` is a number. The bound is float's, not double's, because
// callers narrow the result: 1e39 is a fine double but is refused here.
double finiteNumber(const Json& j, ParseContext& ctx, const std::string& ptr) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) ctx.fail(ptr, "number out of range");
    return d;
}

// The array and size tests come first so that indexing is valid. Parsing happens once; the
// returned applier just copies the captured value into each new component.
Applier<Vec2> FieldCodec<Vec2>::parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        ctx.fail(ptr, "expected [x, y], found " + jsonTypeName(j));
    Vec2 v{static_cast<float>(finiteNumber(j[0], ctx, ptr + "/0")), static_cast<float>(finiteNumber(j[1], ctx, ptr + "/1"))};
    return [v](Vec2& out, const Resolver&) { out = v; };
}

Applier<Color> FieldCodec<Color>::parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
    Color c;
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length test is needed because %2x also accepts a single digit: "#ff800" would
        // otherwise scan as ff, 80, 0. "#ff8000" gives 255, 128, 0 and leaves alpha at 255, so
        // opaque.
        bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                  (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) ctx.fail(ptr, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        c = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& e : j)
            if (!e.is_number()) ctx.fail(ptr, "expected [r, g, b, a] numbers from 0 to 1");
        // Starting from ones makes a three-element colour opaque.
        float v[4] = {1.f, 1.f, 1.f, 1.f};
        for (std::size_t i = 0; i < j.size(); ++i) v[i] = static_cast<float>(finiteNumber(j[i], ctx, ptr + "/" + std::to_string(i)));
        c = {v[0], v[1], v[2], v[3]};
    } else {
        ctx.fail(ptr, "expected a colour, found " + jsonTypeName(j));
    }
    return [c](Color& out, const Resolver&) { out = c; };
}

// Checks only the shape and returns the path as text, without looking the object up. Null is
// rejected here, so a caller that allows it must test for it first.
std::string parseRefPath(const Json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_object() || j.size() != 1 || !j.contains("ref") || !j["ref"].is_string())
        ctx.fail(ptr, "expected {\"ref\": \"path/of/object\"} or null");
    std::string path = j["ref"].get<std::string>();
    if (path.empty()) ctx.fail(ptr + "/ref", "empty object path");
    return path;
}

Applier<Template> FieldCodec<Template>::parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
    if (j.is_null()) return [](Template& out, const Resolver&) { out = {}; };
    if (!j.is_string()) ctx.fail(ptr, "expected a template path such as \"prefab/Name\", found " + jsonTypeName(j));
    // The template is loaded while the field is parsed, not when the component is built. The
    // applier's captured copy shares ownership of the recipe and so keeps it alive.
    Template t = ctx.loadTemplate(j.get<std::string>(), ptr);
    return [t](Template& out, const Resolver&) { out = t; };
}

// Works in two stages: names, methods and arguments are checked here once, while target objects
// are looked up by the applier for each instance built.
Applier<EventCalls> FieldCodec<EventCalls>::parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_array()) ctx.fail(ptr, "expected an array of calls");
    std::vector<EventCalls::Call> calls;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& c = j[i];
        std::string cp = ptr + "/" + std::to_string(i);
        if (!c.is_object()) ctx.fail(cp, "expected {\"target\": {\"ref\": ...}, \"component\": ..., \"method\": ...}");
        // Rejecting unknown keys means a misspelt "args" is reported instead of silently dropping
        // the argument.
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg")
                ctx.fail(cp + "/" + it.key(), "unknown field");
        EventCalls::Call call;
        if (!c.contains("target")) ctx.fail(cp, "missing field \"target\"");
        call.path = parseRefPath(c["target"], ctx, cp + "/target");
        if (!c.contains("component") || !c["component"].is_string()) ctx.fail(cp + "/component", "expected a component type");
        if (!c.contains("method") || !c["method"].is_string()) ctx.fail(cp + "/method", "expected a method name");
        call.component = c["component"].get<std::string>();
        call.method = c["method"].get<std::string>();
        const ComponentType* type = ComponentRegistry::instance().find(call.component);
        if (!type) ctx.fail(cp + "/component", "unknown component type \"" + call.component + "\"");
        auto m = type->methods.find(call.method);
        if (m == type->methods.end()) ctx.fail(cp + "/method", call.component + " has no method \"" + call.method + "\" that content may call");
        if (c.contains("arg")) {
            if (!m->second.takesInt) ctx.fail(cp + "/arg", call.method + " takes no argument");
            if (!c["arg"].is_number_integer()) ctx.fail(cp + "/arg", "expected a whole number");
            call.arg = c["arg"].get<int>();
        }
        const ComponentType* t = type;
        // The target is not looked up yet. Its path is recorded with a test that the object's
        // recipe holds a component of this type; comparing pointers suffices because the registry
        // keeps one ComponentType per name.
        ctx.refs.push_back({call.path, cp + "/target",
                            [t](const ObjectRecipe& o) {
                                for (auto& cr : o.components)
                                    if (cr.type == t) return true;
                                return false;
                            },
                            "component " + call.component, ""});
        calls.push_back(call);
    }
    return [calls](EventCalls& out, const Resolver& r) {
        // Each instance gets its own copy of the list before targets are filled in, so instances
        // built from one recipe never share targets. Listeners are left as they were.
        out.calls = calls;
        for (auto& c : out.calls) {
            Object* o = r.find(c.path);
            c.target = o ? o->ref() : ObjRef{};
        }
    };
}

// Runs content calls in their written order, then the listeners, which run even when there is no
// current world. Targets are resolved again on every invocation, and a call whose object no longer
// resolves is skipped.
void EventCalls::invoke() const {
    World* w = World::current();
    for (const Call& c : calls) {
        Object* o = w ? w->resolve(c.target) : nullptr;
        if (!o) continue;
        for (auto& comp : o->components())
            if (comp->typeName() == c.component) {
                // Only the first component of the named type is called. Leaving the loop at once
                // also matters because the method may change the component list being iterated.
                ComponentRegistry::invoke(*comp, c.method, c.arg);
                break;
            }
    }
    for (auto& l : listeners) l();
}

}  // namespace engine
