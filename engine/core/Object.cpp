// Objects: hierarchy, activation and components.
#include "engine/core/Object.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/World.h"

namespace engine {

// Maintains the object tree, its activation state and its components. An object counts as active
// only while it and all its ancestors are switched on, so SetActive compares that combined state
// before and after a change and sends hooks down the subtree only when it flips. Tags are interned
// in one shared table, so equal texts get equal ids.
std::string_view registeredTypeName(const Component& c);

namespace {
struct TagTable {
    // The empty tag is seeded as id 0 in both containers, which keeps each id equal to its index
    // in texts.
    std::vector<std::string> texts{""};
    std::unordered_map<std::string, TagId> ids{{"", 0}};
};
TagTable& tags() {
    static TagTable t;
    return t;
}
}  // namespace

TagId internTag(std::string_view tag) {
    auto& t = tags();
    auto it = t.ids.find(std::string(tag));
    if (it != t.ids.end()) return it->second;
    // Taken before the append, so it is the index the new text will get; the first non-empty tag
    // becomes 1.
    TagId id = static_cast<TagId>(t.texts.size());
    t.texts.emplace_back(tag);
    t.ids.emplace(std::string(tag), id);
    return id;
}

const std::string& tagText(TagId id) { return tags().texts.at(static_cast<std::size_t>(id)); }

Object::Object(World& world, std::string n) : name(std::move(n)), world_(world) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    // Switching on a child of an inactive parent changes only its flag; its hooks follow once the
    // parent becomes active.
    if (was != now) propagateActivation(now);
}

void Object::propagateActivation(bool nowActive) {
    for (auto& c : components_) {
        if (nowActive) {
            world_.awakeIfActive(c.get());
            if (c->enabled) c->onEnable();
        } else if (c->awoken_ && c->enabled) {
            // Components that never awoke get no onDisable.
            c->onDisable();
        }
    }
    // A child that is switched off itself is inactive either way, so its whole subtree is skipped.
    for (Object* ch : children_)
        if (ch->active_) ch->propagateActivation(nowActive);
}

void Object::setParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // Read while the old parent still applies, then restored after relinking if the caller wants
    // the object to stay in place.
    Vec2 worldPos = transform.position();
    float worldRot = transform.rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) {
        transform.setPosition(worldPos);
        transform.setRotation(worldRot);
    }
    transform.moved = true;
}

Object* Object::findChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        // Among children of the same name the first one wins. For "Canvas/Score" this pass finds
        // Canvas and the next searches its children for Score.
        for (Object* ch : at->children_)
            if (ch->name == part) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and yields null.
    return at == this ? nullptr : const_cast<Object*>(at);
}

Component* Object::addComponent(std::unique_ptr<Component> c, std::string_view typeName) {
    Component* raw = c.get();
    raw->object_ = this;
    // Only a view is stored, so the text passed in must outlive the component. The name must be
    // settled before the next line looks up the frame order by it.
    raw->typeName_ = typeName.empty() ? registeredTypeName(*raw) : typeName;
    raw->updateOrder_ = World::updateOrderOf(raw->typeName_);
    components_.push_back(std::move(c));
    world_.componentAdded(raw);
    return raw;
}

}  // namespace engine
