// Compiling content JSON into recipes and building recipes into objects.
#include "engine/content/Loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/content/DataPaths.h"
#include "engine/content/JsonText.h"
#include "engine/content/Registry.h"
#include "engine/core/World.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Compiles content JSON into recipes and builds live objects from them. ContentLoader locates a
// file under its root, caches the compiled recipe and shares a stack of names being compiled. For
// one text, ContentFile parses the JSON, lets Compiler turn objects into ObjectRecipes and
// component fields into setters, and then checks the references against the finished recipe.
// Compiling an object with a template compiles or fetches that template on the way. Building
// creates the whole object tree first and runs the setters afterwards, so that a reference can
// name an object created later.
ContentLoader* g_instance = nullptr;

/// A path that stays under the content root: not empty, not absolute, no "..".
bool staysInside(const std::string& path) { return !path.empty() && path.find("..") == std::string::npos && path.front() != '/'; }

void rejectUnknownFields(const Json& j, const std::set<std::string>& known, const std::string& ptr, const ParseContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) ctx.fail(ptr + "/" + pointerToken(it.key()), "unknown field");
}

/// The text of a content file, by path under the root.
std::string readContent(const std::string& root, const std::string& relPath) {
    std::ifstream in(fs::path(root) / relPath, std::ios::binary);
    // The empty pointer stands for the whole file; the loadTemplate handler in ContentFile looks
    // for it to report the failure where the template is named.
    if (!in) throw ContentError(relPath, "", "cannot read file");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Marks a file as being compiled while it lives, so that a file that includes itself is caught.
class CompilingMark {
public:
    // Marks nest as the compiles do, so the last name on the stack is this one's when the
    // destructor removes it, also when an exception unwinds.
    CompilingMark(std::vector<std::string>& compiling, std::string key) : compiling_(compiling) { compiling_.push_back(std::move(key)); }
    ~CompilingMark() { compiling_.pop_back(); }
    CompilingMark(const CompilingMark&) = delete;
    CompilingMark& operator=(const CompilingMark&) = delete;
    static bool has(const std::vector<std::string>& compiling, const std::string& key) {
        return std::find(compiling.begin(), compiling.end(), key) != compiling.end();
    }

private:
    std::vector<std::string>& compiling_;
};

/// Finds a recipe object by path within a file's scope.
const ObjectRecipe* findRecipe(const std::vector<ObjectRecipe>& roots, bool templateScope, const std::string& path) {
    // A template's own root is addressed as . or by an empty path, and other paths start among its
    // children; a scene's paths start among its root objects. Names are compared level by level
    // and the first match is taken: Hud/Bar looks for Hud among the roots, then for Bar among its
    // children. An empty path in a scene finds nothing.
    if (templateScope && (path == "." || path.empty())) return roots.empty() ? nullptr : &roots[0];
    const std::vector<ObjectRecipe>* level = templateScope ? &roots[0].children : &roots;
    const ObjectRecipe* at = nullptr;
    std::string_view rest = path;
    if (templateScope && rest.substr(0, 2) == "./") rest.remove_prefix(2);
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        at = nullptr;
        for (const ObjectRecipe& o : *level)
            if (o.name == part) {
                at = &o;
                break;
            }
        if (!at) return nullptr;
        level = &at->children;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return at;
}

class Compiler {
public:
    explicit Compiler(ParseContext& ctx) : ctx_(ctx) {}

    // `depth` counts the template copies entered on the way down within this file. It is stored
    // with the setters so that a reference is looked up in the scope of the file that wrote it and
    // not in that of the template copy it is written on; runSetters does the arithmetic.
    ObjectRecipe object(const Json& j, const std::string& ptr, int depth) {
        if (!j.is_object()) ctx_.fail(ptr, "expected an object, found " + jsonTypeName(j));
        ObjectRecipe o;
        int d = depth;
        if (auto it = j.find("prefab"); it != j.end()) {
            if (!it->is_string()) ctx_.fail(ptr + "/prefab", "expected a template path");
            Template t = ctx_.loadTemplate(it->get<std::string>(), ptr + "/prefab");
            // A copy of the cached recipe, taken before the other fields are read, so that those
            // below override the template's values for this use alone.
            o = t.recipe->roots.at(0);
            o.scopeRoot = true;
            ++d;
        }
        static const std::set<std::string> known{"name", "tag", "active", "keep", "position", "rotation", "scale", "z",
                                                 "components", "children", "prefab"};
        rejectUnknownFields(j, known, ptr, ctx_);
        if (auto it = j.find("name"); it != j.end()) {
            if (!it->is_string() || it->get<std::string>().empty()) ctx_.fail(ptr + "/name", "expected a non-empty name");
            o.name = it->get<std::string>();
        } else if (o.name.empty()) {
            ctx_.fail(ptr, "missing field \"name\"");
        }
        if (auto it = j.find("tag"); it != j.end()) {
            if (!it->is_string()) ctx_.fail(ptr + "/tag", "expected a string");
            o.tag = it->get<std::string>();
        }
        // The read helpers leave the value alone when the field is absent, which keeps what the
        // template gave.
        readBool(j, "active", ptr, o.active);
        readBool(j, "keep", ptr, o.keepOnLoad);
        readVec(j, "position", ptr, o.position);
        readVec(j, "scale", ptr, o.scale);
        readFloat(j, "rotation", ptr, o.rotation);
        readFloat(j, "z", ptr, o.z);
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) ctx_.fail(ptr + "/components", "expected an array");
            for (std::size_t i = 0; i < it->size(); ++i) component((*it)[i], ptr + "/components/" + std::to_string(i), d, o);
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) ctx_.fail(ptr + "/children", "expected an array");
            for (std::size_t i = 0; i < it->size(); ++i) {
                ObjectRecipe child = object((*it)[i], ptr + "/children/" + std::to_string(i), d);
                auto same = std::find_if(o.children.begin(), o.children.end(), [&](const ObjectRecipe& c) { return c.name == child.name; });
                // Paths take the first match, so two plain children of a plain object may not
                // share a name. The check lets a repeated name through when the new child or the
                // earlier one is a template copy, or when the parent is one.
                if (same != o.children.end() && (*it)[i].find("prefab") == (*it)[i].end() && same->scopeRoot == false && !o.scopeRoot)
                    ctx_.fail(ptr + "/children/" + std::to_string(i) + "/name", "two children named \"" + child.name + "\"");
                o.children.push_back(std::move(child));
            }
        }
        return o;
    }

    /// Adds the fields of j to the component of that type on o (a new one unless a template copy has it).
    void component(const Json& j, const std::string& ptr, int depth, ObjectRecipe& o) {
        if (!j.is_object()) ctx_.fail(ptr, "expected an object, found " + jsonTypeName(j));
        // Within a template copy the fields go to the component the template made. On a plain
        // object of this file, two entries of one type make two components.
        addFields(j, ptr, depth, o.scopeRoot || depth > 0, o);
    }

    /// A patch addresses the scene's own objects: its fields go to the component of that type the
    /// object has, else to a new one.
    void patchComponent(const Json& j, const std::string& ptr, ObjectRecipe& o) {
        if (!j.is_object()) ctx_.fail(ptr + "/type", "missing component type");
        addFields(j, ptr, 0, true, o);
    }

private:
    void addFields(const Json& j, const std::string& ptr, int depth, bool reuse, ObjectRecipe& o) {
        auto t = j.find("type");
        if (t == j.end() || !t->is_string()) ctx_.fail(ptr + "/type", "missing component type");
        const ComponentType* type = ComponentRegistry::instance().find(t->get<std::string>());
        if (!type) ctx_.fail(ptr + "/type", "unknown component type \"" + t->get<std::string>() + "\"");
        ComponentRecipe* target = nullptr;
        // The loop has no break: if several components have the type, the last one receives the
        // fields.
        if (reuse)
            for (ComponentRecipe& c : o.components)
                if (c.type == type) target = &c;
        if (!target) {
            o.components.push_back({type, {}, ptr});
            target = &o.components.back();
        }
        fields(j, ptr, depth, *type, *target);
    }

    void fields(const Json& j, const std::string& ptr, int depth, const ComponentType& type, ComponentRecipe& target) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "type") continue;
            std::string fptr = ptr + "/" + pointerToken(it.key());
            auto f = type.fields.find(it.key());
            if (f == type.fields.end()) ctx_.fail(fptr, "unknown field of " + type.name);
            // The value is parsed here, so a wrong one is told with its pointer at compile time,
            // and the resulting setter is run at each build. Setters are appended, so a field
            // given again by the user of a template is set after the template's and wins.
            target.setters.push_back({f->second(it.value(), ctx_, fptr), depth});
        }
    }

    void readBool(const Json& j, const char* key, const std::string& ptr, bool& out) {
        if (auto it = j.find(key); it != j.end()) {
            if (!it->is_boolean()) ctx_.fail(ptr + "/" + key, "expected true or false");
            out = it->get<bool>();
        }
    }
    void readFloat(const Json& j, const char* key, const std::string& ptr, float& out) {
        if (auto it = j.find(key); it != j.end()) {
            if (!it->is_number()) ctx_.fail(ptr + "/" + key, "expected a number");
            out = static_cast<float>(finiteNumber(*it, ctx_, ptr + "/" + key));
        }
    }
    void readVec(const Json& j, const char* key, const std::string& ptr, Vec2& out) {
        if (auto it = j.find(key); it != j.end()) {
            // The parsed setter takes a resolver, but a vector names no object, so one that finds
            // nothing will do and the value can be set at once.
            struct NoResolver : Resolver {
                Object* find(const std::string&) const override { return nullptr; }
            } r;
            FieldCodec<Vec2>::parse(*it, ctx_, ptr + "/" + key)(out, r);
        }
    }
    ParseContext& ctx_;
};

/// Resolves paths within one reference scope of a build.
class ScopeResolver : public Resolver {
public:
    ScopeResolver(const std::vector<Object*>* roots, Object* root) : roots_(roots), root_(root) {}
    Object* find(const std::string& path) const override {
        if (root_) {
            if (path == "." || path.empty()) return root_;
            std::string_view p = path;
            if (p.substr(0, 2) == "./") p.remove_prefix(2);
            return root_->findChild(p);
        }
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (Object* r : *roots_)
            if (r->name == first) return slash == std::string::npos ? r : r->findChild(path.substr(slash + 1));
        return nullptr;
    }

private:
    const std::vector<Object*>* roots_;
    Object* root_;
};

// `scopes` runs from the outermost to the innermost. `recipe` points into the recipe being built,
// which must stay alive until the setters have run.
struct PendingSetters {
    Component* component;
    const ComponentRecipe* recipe;
    std::vector<const Resolver*> scopes;
};

// Creates one object and, after it, its children, and queues the component setters without running
// them. `scopes` is taken by value, so a scope added for a template copy reaches that object and
// what is below it but not its siblings. `rootName` replaces the recipe's name for the top object
// of a spawn.
Object* buildObject(World& world, const ObjectRecipe& r, Object* parent, std::vector<const Resolver*> scopes,
                    std::vector<std::unique_ptr<ScopeResolver>>& owned, std::vector<PendingSetters>& pending,
                    const std::string* rootName) {
    Object* o = world.createObject(rootName ? *rootName : r.name);
    o->setTag(r.tag);
    o->keepOnLoad = r.keepOnLoad;
    if (parent) o->setParent(parent, false);
    o->transform.setLocalPosition(r.position);
    o->transform.setLocalRotation(r.rotation);
    o->transform.setLocalScale(r.scale);
    o->transform.localZ = r.z;
    if (!r.active) o->SetActive(false);
    if (r.scopeRoot) {
        // Held by pointer because `scopes` keeps the address while `owned` grows. The scope is
        // added before the components are queued, as it covers the copy's own root too.
        owned.push_back(std::make_unique<ScopeResolver>(nullptr, o));
        scopes.push_back(owned.back().get());
    }
    for (const ComponentRecipe& c : r.components) {
        Component* comp = o->addComponent(c.type->create(), c.type->name);
        pending.push_back({comp, &c, scopes});
    }
    for (const ObjectRecipe& ch : r.children) buildObject(world, ch, o, scopes, owned, pending, nullptr);
    return o;
}

void runSetters(const std::vector<PendingSetters>& pending) {
    for (const PendingSetters& p : pending)
        for (const ScopedSetter& s : p.recipe->setters) {
            // The innermost scope is last and `up` counts outwards from it. For a template copy in
            // a scene there are two scopes: the template's own setters have up 0 and take index 1,
            // the copy; those written in the scene have up 1 and take index 0, the scene. `up`
            // must be smaller than the number of scopes.
            std::size_t idx = p.scopes.size() - 1 - static_cast<std::size_t>(s.up);
            s.set(*p.component, *p.scopes[idx]);
        }
}

/// A generated file says so in its "generated" field ("by tools/gen_menus.py; ..."); it carries no content.
void dropGeneratedNote(Json& j, ParseContext& ctx) {
    // The note is removed before the compile, whose check for unknown fields would refuse it. A
    // text that is not an object passes through, for the compile to report.
    if (!j.is_object()) return;
    auto it = j.find("generated");
    if (it == j.end()) return;
    if (!it->is_string()) ctx.fail("/generated", "expected a note naming the generator");
    j.erase(it);
}

/// One content file being compiled: its JSON, and the context in which its mistakes are told by
/// file and pointer. A scene's fragments are content files of their own.
class ContentFile {
public:
    ContentFile(ContentLoader& loader, std::vector<std::string>& compiling, const std::string& file, const std::string& text)
        : loader_(loader), compiling_(compiling), json_(parseContentJson(file, text)) {
        ctx_.file = file;
        ctx_.loadTemplate = [&loader, file](const std::string& path, const std::string& ptr) {
            try {
                return loader.templ(path);
            } catch (const ContentError& e) {
                // A template that is missing or unreadable as a whole is told where it is named.
                if (e.file() == path + ".json" && e.pointer().empty()) throw ContentError(file, ptr, "template \"" + path + "\": " + e.message());
                throw;
            }
        };
        ctx_.checkSprite = [root = loader.root(), file](const std::string& name, const std::string& ptr) {
            std::error_code ec;
            if (!staysInside(name) || !fs::is_regular_file(fs::path(root) / "art" / (name + ".svg"), ec))
                throw ContentError(file, ptr, "no picture art/" + name + ".svg");
        };
        dropGeneratedNote(json_, ctx_);
    }

    std::shared_ptr<Recipe> compile(bool isTemplate) {
        auto recipe = std::make_shared<Recipe>();
        recipe->file = ctx_.file;
        if (isTemplate) {
            recipe->roots.push_back(compiler_.object(json_, "", 0));
            recipe->name = recipe->roots[0].name;
        } else {
            compileScene(recipe->roots);
        }
        // References are checked last because they may point forward, to objects later in the
        // file.
        resolveReferences(recipe->roots, isTemplate);
        return recipe;
    }

private:
    /// A scene: a base scene's objects, then its fragments', its own, and the patches to all of them.
    void compileScene(std::vector<ObjectRecipe>& roots) {
        if (!json_.is_object()) ctx_.fail("", "expected a scene object");
        static const std::set<std::string> known{"base", "include", "objects", "patch"};
        rejectUnknownFields(json_, known, "", ctx_);
        // The base's objects are copied, so the additions and patches below leave the cached base
        // scene as it was. Patches come last so that they can reach objects from the base, the
        // fragments and this file.
        if (auto base = json_.find("base"); base != json_.end()) roots = baseScene(*base)->roots;
        if (auto include = json_.find("include"); include != json_.end()) includeFragments(*include, roots);
        if (auto objects = json_.find("objects"); objects != json_.end()) addObjects(*objects, roots);
        if (auto patches = json_.find("patch"); patches != json_.end()) applyPatches(*patches, roots);
    }

    std::shared_ptr<const Recipe> baseScene(const Json& base) {
        if (!base.is_string() || !loader_.sceneExists(base.get<std::string>())) ctx_.fail("/base", "no such base scene");
        const std::string name = base.get<std::string>();
        // The scene first asked for has no mark of its own. If A names itself as base, A is marked
        // here and compiled again, and that second compile finds the mark and fails. Longer
        // circles end the same way.
        if (CompilingMark::has(compiling_, "scene:" + name)) ctx_.fail("/base", "scene includes itself");
        CompilingMark mark(compiling_, "scene:" + name);
        return loader_.scene(name);
    }

    /// Fragments: object lists kept in files of their own (fragments/NAME.json), so that parts of a
    /// shared scene can be written apart; their references may cross fragments.
    void includeFragments(const Json& include, std::vector<ObjectRecipe>& roots) {
        if (!include.is_array()) ctx_.fail("/include", "expected an array of fragment paths");
        for (std::size_t i = 0; i < include.size(); ++i) {
            const std::string file = fragmentFile(include[i], "/include/" + std::to_string(i));
            ContentFile fragment(loader_, compiling_, file, readContent(loader_.root(), file));
            fragment.compileFragment(roots);
            // A fragment may refer to an object of a later one, so its references wait with the
            // scene's own. The file is noted because the scene's context would otherwise name the
            // scene in the message.
            for (ParseContext::PendingRef& ref : fragment.ctx_.refs) {
                ref.file = file;
                ctx_.refs.push_back(std::move(ref));
            }
        }
    }

    std::string fragmentFile(const Json& entry, const std::string& ptr) const {
        if (!entry.is_string()) ctx_.fail(ptr, "expected a fragment path such as \"fragments/level/hud\"");
        const std::string path = entry.get<std::string>();
        std::error_code ec;
        if (!staysInside(path) || !fs::is_regular_file(fs::path(loader_.root()) / (path + ".json"), ec))
            ctx_.fail(ptr, "no fragment " + path + ".json");
        return path + ".json";
    }

    void compileFragment(std::vector<ObjectRecipe>& roots) {
        // The size test leaves no room for a second field, so a fragment cannot include others and
        // needs no mark against circles.
        if (!json_.is_object() || !json_.contains("objects") || !json_.at("objects").is_array() || json_.size() != 1)
            ctx_.fail("", "a fragment is {\"objects\": [...]}");
        addObjects(json_.at("objects"), roots);
    }

    void addObjects(const Json& objects, std::vector<ObjectRecipe>& roots) {
        if (!objects.is_array()) ctx_.fail("/objects", "expected an array");
        for (std::size_t i = 0; i < objects.size(); ++i) roots.push_back(compiler_.object(objects[i], "/objects/" + std::to_string(i), 0));
    }

    void applyPatches(const Json& patches, std::vector<ObjectRecipe>& roots) {
        if (!patches.is_array()) ctx_.fail("/patch", "expected an array");
        for (std::size_t i = 0; i < patches.size(); ++i) applyPatch(patches[i], "/patch/" + std::to_string(i), roots);
    }

    void applyPatch(const Json& p, const std::string& ptr, std::vector<ObjectRecipe>& roots) {
        if (!p.is_object() || !p.contains("object") || !p["object"].is_string()) ctx_.fail(ptr + "/object", "expected an object path");
        const std::string path = p["object"].get<std::string>();
        // The cast removes the const that findRecipe adds; `roots` is this scene's own vector and
        // may be changed. The pointer stays good here, as a patch adds no objects.
        auto* target = const_cast<ObjectRecipe*>(findRecipe(roots, false, path));
        if (!target) ctx_.fail(ptr + "/object", "no object \"" + path + "\" in the scene");
        static const std::set<std::string> known{"object", "active", "components"};
        rejectUnknownFields(p, known, ptr, ctx_);
        if (p.contains("active")) {
            if (!p["active"].is_boolean()) ctx_.fail(ptr + "/active", "expected true or false");
            target->active = p["active"].get<bool>();
        }
        if (p.contains("components")) {
            const Json& components = p["components"];
            if (!components.is_array()) ctx_.fail(ptr + "/components", "expected an array");
            for (std::size_t k = 0; k < components.size(); ++k)
                compiler_.patchComponent(components[k], ptr + "/components/" + std::to_string(k), *target);
        }
    }

    /// Every reference the file (and its fragments) made names an object of the finished recipe.
    void resolveReferences(const std::vector<ObjectRecipe>& roots, bool templateScope) const {
        // References from templates and from the base scene are not in this list: they were
        // checked when those files were compiled. Besides existing, the object must pass the
        // reference's own check if it has one.
        for (const ParseContext::PendingRef& ref : ctx_.refs) {
            const ObjectRecipe* target = findRecipe(roots, templateScope, ref.path);
            const std::string& where = ref.file.empty() ? ctx_.file : ref.file;
            if (!target) throw ContentError(where, ref.pointer, "no object \"" + ref.path + "\" to reference");
            if (ref.check && !ref.check(*target)) throw ContentError(where, ref.pointer, "\"" + ref.path + "\" has no " + ref.expected);
        }
    }

    ContentLoader& loader_;
    std::vector<std::string>& compiling_;
    Json json_;
    ParseContext ctx_;
    // Keeps a reference to ctx_, so it has to be declared after it.
    Compiler compiler_{ctx_};
};

}  // namespace

// --- ContentLoader ------------------------------------------------------------------

ContentLoader::ContentLoader(std::string root) : root_(std::move(root)) {}

ContentLoader& ContentLoader::instance() {
    // The fallback is made on the first call that finds no loader set. Passing null to setInstance
    // brings it back on the next call.
    if (!g_instance) {
        static ContentLoader fallback(defaultRoot());
        g_instance = &fallback;
    }
    return *g_instance;
}

// The loader is not owned and must stay alive while it is set.
void ContentLoader::setInstance(ContentLoader* loader) { g_instance = loader; }

std::string ContentLoader::defaultRoot() {
    const DataPaths& d = DataPaths::get();
    return d.found() ? d.content : "content";
}

bool ContentLoader::sceneExists(const std::string& name) const {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(root_) / "scenes" / (name + ".json"), ec);
}

std::shared_ptr<const Recipe> ContentLoader::scene(const std::string& name) {
    if (auto it = scenes_.find(name); it != scenes_.end()) return it->second;
    if (!sceneExists(name)) throw ContentError("scenes/" + name + ".json", "", "no such scene");
    auto r = compileFile("scenes/" + name + ".json", name, false);
    // Reached only after a good compile; a scene that failed is compiled anew the next time.
    scenes_[name] = r;
    return r;
}

Template ContentLoader::templ(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return Template{it->second};
    std::string rel = path + ".json";
    if (!staysInside(path)) throw ContentError(rel, "", "not a template path");
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(root_) / rel, ec)) throw ContentError(rel, "", "no such template");
    // A template enters the cache after its compile, so one that is still in progress misses the
    // lookup above and is caught by its mark. If A contains B and B contains A, the second request
    // for A fails.
    if (CompilingMark::has(compiling_, path)) throw ContentError(rel, "", "template includes itself");
    CompilingMark mark(compiling_, path);
    // The last part of the path becomes the recipe's name: prefab/shots/Shot3 gives Shot3, and its
    // copies are called Shot3(Clone).
    auto r = compileFile(rel, fs::path(path).filename().string(), true);
    templates_[path] = r;
    return Template{r};
}

std::shared_ptr<const Recipe> ContentLoader::compileFile(const std::string& relPath, const std::string& name, bool isTemplate) {
    auto r = compileText(relPath, readContent(root_, relPath), isTemplate);
    // The recipe was made just now as a non-const object and nobody else holds it yet, so its name
    // can still be changed.
    auto mut = std::const_pointer_cast<Recipe>(r);
    mut->name = name;
    return r;
}

std::shared_ptr<const Recipe> ContentLoader::compileText(const std::string& file, const std::string& text, bool isTemplate) {
    return ContentFile(*this, compiling_, file, text).compile(isTemplate);
}

std::vector<std::string> ContentLoader::sceneNames() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(fs::path(root_) / "scenes", ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> ContentLoader::templatePaths() const {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path base = fs::path(root_);
    for (auto& e : fs::recursive_directory_iterator(base / "prefab", ec))
        if (e.path().extension() == ".json") {
            // The result has the form templ takes: the file prefab/shots/Shot3.json under the root
            // is listed as prefab/shots/Shot3, with forward slashes on each platform.
            fs::path rel = fs::relative(e.path(), base);
            rel.replace_extension();
            out.push_back(rel.generic_string());
        }
    std::sort(out.begin(), out.end());
    return out;
}

// --- building -----------------------------------------------------------------------

std::vector<Object*> ContentLoader::build(World& world, const Recipe& recipe) {
    World::BuildScope scope(world);
    std::vector<Object*> roots;
    std::vector<std::unique_ptr<ScopeResolver>> owned;
    std::vector<PendingSetters> pending;
    // The resolver holds the address of `roots`, still empty here; it is filled before runSetters
    // makes the first lookup.
    owned.push_back(std::make_unique<ScopeResolver>(&roots, nullptr));
    const Resolver* sceneScope = owned.back().get();
    for (const ObjectRecipe& r : recipe.roots) roots.push_back(buildObject(world, r, nullptr, {sceneScope}, owned, pending, nullptr));
    runSetters(pending);
    return roots;
}

Object* ContentLoader::spawn(World& world, const Template& t, Vec2 position, float rotation, Object* parent) {
    if (!t.recipe) return nullptr;
    World::BuildScope scope(world);
    std::vector<std::unique_ptr<ScopeResolver>> owned;
    std::vector<PendingSetters> pending;
    const ObjectRecipe& r = t.recipe->roots.at(0);
    std::string cloneName = t.recipe->name + "(Clone)";
    // Built with no outer scope, because the scope needed is the new root itself, which does not
    // exist until this returns.
    Object* root = buildObject(world, r, parent, {}, owned, pending, &cloneName);
    // The template file's own references start at the copy's root.
    owned.push_back(std::make_unique<ScopeResolver>(nullptr, root));
    // Put in front as the outermost scope: a template inside this one then has index 1, and this
    // file's setters on it, with up 1, reach index 0.
    for (auto& p : pending) p.scopes.insert(p.scopes.begin(), owned.back().get());
    // The caller's position and rotation replace the recipe's for the root before the setters run,
    // and its children move with it.
    root->transform.setPosition(position);
    root->transform.setRotation(rotation);
    runSetters(pending);
    return root;
}

Object* ContentLoader::spawn(World& world, const Template& t) {
    if (!t.recipe) return nullptr;
    const ObjectRecipe& r = t.recipe->roots.at(0);
    return spawn(world, t, r.position, r.rotation);
}

void ContentLoader::attach(World& world) {
    // Both functions keep this loader's address, so it must outlive their use by the world.
    // Building here uses the cached recipe, so loading a scene again does not compile it again.
    world.setSceneSource([this](const std::string& name) { return sceneExists(name); },
                         [this](World& w, const std::string& name) { build(w, *scene(name)); });
}

Template loadTemplate(const std::string& path) { return ContentLoader::instance().templ(path); }
Object* Instantiate(const Template& t, Vec2 position, float rotation) { return ContentLoader::spawn(World::get(), t, position, rotation); }
Object* Instantiate(const Template& t) { return ContentLoader::spawn(World::get(), t); }

}  // namespace engine
