// Which component types content may create, which fields it may set and which methods it may call.
#pragma once

#include <nlohmann/json.hpp>

#include <climits>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

using Json = nlohmann::json;

/// What the loader knows while it compiles one file.
struct ParseContext {
    std::string file;
    /// Object paths that the file references, with their pointers; checked once the file is compiled.
    struct PendingRef {
        std::string path;
        std::string pointer;
        std::function<bool(const ObjectRecipe&)> check;  // does the target fit (e.g. has a Text)?
        std::string expected;
        std::string file;  // where it was written, when not this file
    };
    std::vector<PendingRef> refs;
    /// Loads a template by resource path (set by the loader).
    std::function<Template(const std::string& path, const std::string& pointer)> loadTemplate;
    /// Checks a sprite name (set by the loader).
    std::function<void(const std::string& name, const std::string& pointer)> checkSprite;

    [[noreturn]] void fail(const std::string& pointer, const std::string& message) const {
        throw ContentError(file, pointer, message);
    }
};

/// Applies a parsed value to a field of type T.
template <class T>
using Applier = std::function<void(T&, const Resolver&)>;

/// How a field type is read from JSON. Specialised below and by other engine headers.
template <class T, class Enable = void>
struct FieldCodec;

/// Struct types that list their own fields: `static void reflect(Fields<T>& f)`.
template <class T>
class Fields;

template <class T>
concept Reflected = requires(Fields<T>& f) { T::reflect(f); };

/// A registered method that content may call: no argument, or one int.
struct MethodEntry {
    std::function<void(Component&, int)> call;
    bool takesInt = false;
};

/// A component type as content sees it.
struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    /// field name -> compile JSON into a setter
    std::map<std::string, std::function<Setter(const Json&, ParseContext&, const std::string& pointer)>, std::less<>> fields;
    std::map<std::string, MethodEntry, std::less<>> methods;
    /// One never-woken instance, for type checks of references.
    Component* prototype() const;
    mutable std::unique_ptr<Component> prototype_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(const std::type_info& type) const;
    void bindType(const std::type_info& type, const ComponentType* t) { byType_[std::type_index(type)] = t; }
    ComponentType& add(std::string name);
    const std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& all() const { return types_; }
    /// Those of `names` that name no registered type, in their order.
    std::vector<std::string> unknown(const std::vector<std::string>& names) const;

    /// Calls a method registered under `method` on the first component of `object` that has it.
    /// Returns false if none has.
    static bool invoke(Object& object, std::string_view method, int arg = 0);
    static bool invoke(Component& component, std::string_view method, int arg = 0);

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
    std::map<std::type_index, const ComponentType*> byType_;
};

/// Empty when every type the frame-order table names is registered; otherwise a message naming the
/// others (a renamed component would silently lose its place in the frame).
std::string frameOrderProblem();

/// The field list of a component or struct type, filled by its `reflect`.
template <class T>
class Fields {
public:
    using FieldFn = std::function<Applier<T>(const Json&, ParseContext&, const std::string&)>;

    template <class M, class Owner>
        requires std::is_base_of_v<Owner, T> || std::is_same_v<Owner, T>
    Fields& field(const std::string& name, M Owner::*member) {
        fields_[name] = [member](const Json& j, ParseContext& ctx, const std::string& ptr) -> Applier<T> {
            Applier<M> ap = FieldCodec<M>::parse(j, ctx, ptr);
            return [ap, member](T& obj, const Resolver& r) { ap(obj.*member, r); };
        };
        return *this;
    }
    /// Content may call `name()` (animation events, button actions).
    template <class Owner>
    Fields& method(const std::string& name, void (Owner::*fn)()) {
        methods_[name] = MethodEntry{[fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }, false};
        return *this;
    }
    /// Content may call `name(int)`.
    template <class Owner>
    Fields& method(const std::string& name, void (Owner::*fn)(int)) {
        methods_[name] = MethodEntry{[fn](Component& c, int a) { (static_cast<T&>(c).*fn)(a); }, true};
        return *this;
    }
    /// Content may start the routine `name()` on the component (it runs as the component's own).
    template <class Owner>
    Fields& method(const std::string& name, Routine (Owner::*fn)()) {
        methods_[name] = MethodEntry{[fn](Component& c, int) {
            auto& self = static_cast<T&>(c);
            self.startRoutine((self.*fn)());
        }, false};
        return *this;
    }
    /// Fields of a base class are listed by the base's own reflect.
    template <class Base>
    Fields& base() {
        Fields<Base> b;
        Base::reflect(b);
        for (auto& entry : b.fields_) {
            auto fn = entry.second;  // a copy: lambdas cannot capture structured bindings everywhere
            fields_[entry.first] = [fn](const Json& j, ParseContext& ctx, const std::string& ptr) -> Applier<T> {
                Applier<Base> ap = fn(j, ctx, ptr);
                return [ap](T& obj, const Resolver& r) { ap(static_cast<Base&>(obj), r); };
            };
        }
        if constexpr (std::is_base_of_v<Component, T>)
            for (auto& [name, m] : b.methods_) methods_[name] = m;
        return *this;
    }

    std::map<std::string, FieldFn, std::less<>> fields_;
    std::map<std::string, MethodEntry, std::less<>> methods_;
};

/// Registers a component type under its class name; used by EDGEGUARD_COMPONENT.
template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentType& type = ComponentRegistry::instance().add(name);
        type.create = [] { return std::make_unique<T>(); };
        Fields<T> f;
        if constexpr (Reflected<T>) T::reflect(f);
        for (auto& entry : f.fields_) {
            auto fn = entry.second;
            type.fields[entry.first] = [fn](const Json& j, ParseContext& ctx, const std::string& ptr) -> Setter {
                Applier<T> ap = fn(j, ctx, ptr);
                return [ap](Component& c, const Resolver& r) { ap(static_cast<T&>(c), r); };
            };
        }
        type.methods = f.methods_;
        ComponentRegistry::instance().bindType(typeid(T), &type);
    }
};

#define EDGEGUARD_COMPONENT(Type) \
    static ::engine::ComponentRegistrar<Type> edgeguardRegistrar_##Type(#Type)

// --- codecs of plain values ----------------------------------------------------------

std::string jsonTypeName(const Json& j);

/// The number `j` as a double that also fits a float; "number out of range" otherwise (1e300 would
/// become infinity). `j` must be a number.
double finiteNumber(const Json& j, ParseContext& ctx, const std::string& ptr);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static Applier<T> parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_number()) ctx.fail(ptr, "expected a number, found " + jsonTypeName(j));
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer() && !j.is_number_unsigned()) ctx.fail(ptr, "expected a whole number");
            // Unsigned values above the signed range would read back negative.
            const bool tooBig = j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX);
            long long v = tooBig ? 0 : j.get<long long>();
            if (tooBig || v < static_cast<long long>(std::numeric_limits<T>::lowest()) ||
                (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
                ctx.fail(ptr, "number out of range");
            T out = static_cast<T>(v);
            return [out](T& o, const Resolver&) { o = out; };
        } else {
            T v = static_cast<T>(finiteNumber(j, ctx, ptr));
            return [v](T& out, const Resolver&) { out = v; };
        }
    }
};

template <>
struct FieldCodec<bool> {
    static Applier<bool> parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_boolean()) ctx.fail(ptr, "expected true or false, found " + jsonTypeName(j));
        bool v = j.get<bool>();
        return [v](bool& out, const Resolver&) { out = v; };
    }
};

template <>
struct FieldCodec<std::string> {
    static Applier<std::string> parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_string()) ctx.fail(ptr, "expected a string, found " + jsonTypeName(j));
        std::string v = j.get<std::string>();
        return [v](std::string& out, const Resolver&) { out = v; };
    }
};

template <>
struct FieldCodec<Vec2> {
    static Applier<Vec2> parse(const Json& j, ParseContext& ctx, const std::string& ptr);
};

template <>
struct FieldCodec<Color> {
    static Applier<Color> parse(const Json& j, ParseContext& ctx, const std::string& ptr);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static Applier<std::vector<E>> parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_array()) ctx.fail(ptr, "expected an array, found " + jsonTypeName(j));
        std::vector<Applier<E>> items;
        for (std::size_t i = 0; i < j.size(); ++i) items.push_back(FieldCodec<E>::parse(j[i], ctx, ptr + "/" + std::to_string(i)));
        return [items](std::vector<E>& out, const Resolver& r) {
            out.clear();
            out.resize(items.size());
            for (std::size_t i = 0; i < items.size(); ++i) items[i](out[i], r);
        };
    }
};

/// Records (`WaveSpawner.Wave`, shop records) list their fields with `static void reflect(Fields<T>&)`.
template <Reflected T>
struct FieldCodec<T> {
    static Applier<T> parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_object()) ctx.fail(ptr, "expected an object, found " + jsonTypeName(j));
        Fields<T> f;
        T::reflect(f);
        std::vector<Applier<T>> parts;
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto fi = f.fields_.find(it.key());
            if (fi == f.fields_.end()) ctx.fail(ptr + "/" + it.key(), "unknown field");
            parts.push_back(fi->second(it.value(), ctx, ptr + "/" + it.key()));
        }
        return [parts](T& out, const Resolver& r) {
            for (auto& p : parts) p(out, r);
        };
    }
};

// --- codecs of references ----------------------------------------------------------

std::string parseRefPath(const Json& j, ParseContext& ctx, const std::string& ptr);

/// A reference to another object of the same scene or template: {"ref": "Canvas/Panel"}, or null.
template <>
struct FieldCodec<Object*> {
    static Applier<Object*> parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
        if (j.is_null()) return [](Object*& out, const Resolver&) { out = nullptr; };
        std::string path = parseRefPath(j, ctx, ptr);
        ctx.refs.push_back({path, ptr, nullptr, "an object", ""});
        return [path](Object*& out, const Resolver& r) { out = r.find(path); };
    }
};

/// Is T among the components of this recipe?
template <class T>
bool recipeHas(const ObjectRecipe& o) {
    for (const ComponentRecipe& c : o.components)
        if (c.type && dynamic_cast<T*>(c.type->prototype())) return true;
    return false;
}

/// A reference to a component of another object: {"ref": "Canvas/Score"} names the object.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static Applier<T*> parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
        if (j.is_null()) return [](T*& out, const Resolver&) { out = nullptr; };
        std::string path = parseRefPath(j, ctx, ptr);
        ctx.refs.push_back({path, ptr, &recipeHas<T>, "a component of the referenced type", ""});
        return [path](T*& out, const Resolver& r) {
            Object* o = r.find(path);
            out = o ? o->get<T>() : nullptr;
        };
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static Applier<Ref<T>> parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
        Applier<T*> inner = FieldCodec<T*>::parse(j, ctx, ptr);
        return [inner](Ref<T>& out, const Resolver& r) {
            T* p = nullptr;
            inner(p, r);
            out.set(p);
        };
    }
};

/// A template by resource path: "prefab/TextOnSpot", or null.
template <>
struct FieldCodec<Template> {
    static Applier<Template> parse(const Json& j, ParseContext& ctx, const std::string& ptr);
};

/// Calls that content binds to an event (a button's click, a release): each names an object,
/// a component type on it, a registered method and, for int methods, the argument.
struct EventCalls {
    struct Call {
        std::string path;
        std::string component;
        std::string method;
        int arg = 0;
        ObjRef target;
    };
    std::vector<Call> calls;
    /// Runs every call whose target still exists. C++ code may also add listeners.
    void invoke() const;
    std::vector<std::function<void()>> listeners;
};

template <>
struct FieldCodec<EventCalls> {
    static Applier<EventCalls> parse(const Json& j, ParseContext& ctx, const std::string& ptr);
};

/// Enum fields read from strings: specialise EnumNames<E>::names.
template <class E>
struct EnumNames;

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Applier<E> parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_string()) ctx.fail(ptr, "expected one of " + EnumNames<E>::list());
        std::string s = j.get<std::string>();
        for (auto& [name, value] : EnumNames<E>::names)
            if (name == s) {
                E v = value;
                return [v](E& out, const Resolver&) { out = v; };
            }
        ctx.fail(ptr, "expected one of " + EnumNames<E>::list() + ", found \"" + s + "\"");
    }
};

}  // namespace engine
