// Compiled content: what the loader makes of a scene or template, ready to build many times.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Object;
struct ComponentType;

/// Finds objects of the instance being built by path ("Canvas/Bar"; "." is a template's root).
class Resolver {
public:
    virtual ~Resolver() = default;
    virtual Object* find(const std::string& path) const = 0;
};

/// Sets one field of a freshly created component; references resolve through the resolver.
using Setter = std::function<void(Component&, const Resolver&)>;

/// A setter and the reference scope it was written in: `up` counts the template copies
/// between the component's object and the file that wrote the setter.
struct ScopedSetter {
    Setter set;
    int up = 0;
};

struct ComponentRecipe {
    const ComponentType* type = nullptr;
    std::vector<ScopedSetter> setters;
    std::string pointer;  // where it was declared, for messages
};

struct ObjectRecipe {
    std::string name;
    std::string tag;
    bool active = true;
    bool keepOnLoad = false;
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
    float z = 0;
    /// The root of a template copy: references written inside that template start here.
    bool scopeRoot = false;
    std::vector<ComponentRecipe> components;
    std::vector<ObjectRecipe> children;
};

/// A template ("prefab/TextOnSpot") or a scene, compiled once.
struct Recipe {
    std::string file;           // content-relative path, for messages
    std::string name;           // template name (copies get name + "(Clone)") or scene name
    std::vector<ObjectRecipe> roots;  // a template has exactly one
};

/// A reference to a template by resource path, as component fields hold it.
struct Template {
    std::shared_ptr<const Recipe> recipe;
    explicit operator bool() const { return recipe != nullptr; }
    const std::string& name() const;
};

}  // namespace engine
