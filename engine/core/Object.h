// A thing of the scene: name, tag, active flag, transform, children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

/// Interned tag text; comparing ids is cheap.
using TagId = int;
TagId internTag(std::string_view tag);
const std::string& tagText(TagId id);

/// A handle to an object that may be removed first: index + generation.
struct ObjRef {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjRef&) const = default;
    explicit operator bool() const { return generation != 0; }
};

class Object {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    Transform transform{*this};

    const std::string& tag() const { return tagText(tag_); }
    void setTag(std::string_view tag) { tag_ = internTag(tag); }
    bool compareTag(TagId id) const { return tag_ == id; }

    bool activeSelf() const { return active_; }
    /// Active and every ancestor active.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    World& world() const { return world_; }
    ObjRef ref() const { return ref_; }
    /// True once removal has been requested (it happens at the end of the frame).
    bool removing() const { return removing_; }

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    void setParent(Object* parent, bool keepWorldPosition = true);
    /// A direct child by name, or a path of names separated by '/'.
    Object* findChild(std::string_view path) const;

    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (Object* ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* add() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        addComponent(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c, std::string_view typeName = {});
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Kept objects survive scene loads (a root object; its children go with it).
    bool keepOnLoad = false;

private:
    friend class World;
    void propagateActivation(bool nowActive);

    World& world_;
    ObjRef ref_;
    TagId tag_ = 0;
    bool active_ = true;
    bool removing_ = false;
    long long seq_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// A typed reference to a component of an object that may be removed first.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* c) { set(c); }  // NOLINT: implicit on purpose, refs read like pointers
    void set(T* c);
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    ObjRef obj_;
    T* cached_ = nullptr;
};

}  // namespace engine
