// Compiling content JSON into recipes and building recipes into objects.
#include "engine/content/Loader.h"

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

ContentLoader* g_instance = nullptr;

std::string escapePointer(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

/// Finds a recipe object by path within a file's scope.
const ObjectRecipe* findRecipe(const std::vector<ObjectRecipe>& roots, bool templateScope, const std::string& path) {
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

    ObjectRecipe object(const Json& j, const std::string& ptr, int depth) {
        if (!j.is_object()) ctx_.fail(ptr, "expected an object, found " + jsonTypeName(j));
        ObjectRecipe o;
        int d = depth;
        if (auto it = j.find("prefab"); it != j.end()) {
            if (!it->is_string()) ctx_.fail(ptr + "/prefab", "expected a template path");
            Template t = ctx_.loadTemplate(it->get<std::string>(), ptr + "/prefab");
            o = t.recipe->roots.at(0);
            o.scopeRoot = true;
            ++d;
        }
        static const std::set<std::string> known{"name", "tag", "active", "keep", "position", "rotation", "scale", "z",
                                                 "components", "children", "prefab"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!known.count(it.key())) ctx_.fail(ptr + "/" + escapePointer(it.key()), "unknown field");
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
        auto t = j.find("type");
        if (t == j.end() || !t->is_string()) ctx_.fail(ptr + "/type", "missing component type");
        const ComponentType* type = ComponentRegistry::instance().find(t->get<std::string>());
        if (!type) ctx_.fail(ptr + "/type", "unknown component type \"" + t->get<std::string>() + "\"");
        ComponentRecipe* target = nullptr;
        if (o.scopeRoot || depth > 0)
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
            std::string fptr = ptr + "/" + escapePointer(it.key());
            auto f = type.fields.find(it.key());
            if (f == type.fields.end()) ctx_.fail(fptr, "unknown field of " + type.name);
            target.setters.push_back({f->second(it.value(), ctx_, fptr), depth});
        }
    }

private:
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

struct PendingSetters {
    Component* component;
    const ComponentRecipe* recipe;
    std::vector<const Resolver*> scopes;
};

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
            std::size_t idx = p.scopes.size() - 1 - static_cast<std::size_t>(s.up);
            s.set(*p.component, *p.scopes[idx]);
        }
}

/// A generated file says so in its "generated" field ("by tools/gen_menus.py; ..."); it carries no content.
void dropGeneratedNote(Json& j, ParseContext& ctx) {
    if (!j.is_object()) return;
    auto it = j.find("generated");
    if (it == j.end()) return;
    if (!it->is_string()) ctx.fail("/generated", "expected a note naming the generator");
    j.erase(it);
}

}  // namespace

// --- ContentLoader ------------------------------------------------------------------

ContentLoader::ContentLoader(std::string root) : root_(std::move(root)) {}

ContentLoader& ContentLoader::instance() {
    if (!g_instance) {
        static ContentLoader fallback(defaultRoot());
        g_instance = &fallback;
    }
    return *g_instance;
}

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
    scenes_[name] = r;
    return r;
}

Template ContentLoader::templ(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return Template{it->second};
    std::string rel = path + ".json";
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
        throw ContentError(rel, "", "not a template path");
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(root_) / rel, ec)) throw ContentError(rel, "", "no such template");
    for (const std::string& c : compiling_)
        if (c == path) throw ContentError(rel, "", "template includes itself");
    compiling_.push_back(path);
    std::shared_ptr<const Recipe> r;
    try {
        r = compileFile(rel, fs::path(path).filename().string(), true);
    } catch (...) {
        compiling_.pop_back();
        throw;
    }
    compiling_.pop_back();
    templates_[path] = r;
    return Template{r};
}

std::shared_ptr<const Recipe> ContentLoader::compileFile(const std::string& relPath, const std::string& name, bool isTemplate) {
    std::ifstream in(fs::path(root_) / relPath, std::ios::binary);
    if (!in) throw ContentError(relPath, "", "cannot read file");
    std::stringstream ss;
    ss << in.rdbuf();
    auto r = compileText(relPath, ss.str(), isTemplate);
    auto mut = std::const_pointer_cast<Recipe>(r);
    mut->name = name;
    return r;
}

std::shared_ptr<const Recipe> ContentLoader::compileText(const std::string& file, const std::string& text, bool isTemplate) {
    Json j = parseContentJson(file, text);
    ParseContext ctx;
    ctx.file = file;
    ctx.loadTemplate = [this, &ctx](const std::string& path, const std::string& ptr) {
        try {
            return templ(path);
        } catch (const ContentError& e) {
            if (e.file() == path + ".json" && e.pointer().empty()) ctx.fail(ptr, "template \"" + path + "\": " + e.message());
            throw;
        }
    };
    ctx.checkSprite = [this, &ctx](const std::string& name, const std::string& ptr) {
        std::error_code ec;
        if (name.empty() || name.find("..") != std::string::npos || !fs::is_regular_file(fs::path(root_) / "art" / (name + ".svg"), ec))
            ctx.fail(ptr, "no picture art/" + name + ".svg");
    };
    dropGeneratedNote(j, ctx);
    auto recipe = std::make_shared<Recipe>();
    recipe->file = file;
    Compiler c(ctx);
    if (isTemplate) {
        recipe->roots.push_back(c.object(j, "", 0));
        recipe->name = recipe->roots[0].name;
    } else {
        if (!j.is_object()) ctx.fail("", "expected a scene object");
        static const std::set<std::string> known{"base", "include", "objects", "patch"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!known.count(it.key())) ctx.fail("/" + escapePointer(it.key()), "unknown field");
        if (auto b = j.find("base"); b != j.end()) {
            if (!b->is_string() || !sceneExists(b->get<std::string>())) ctx.fail("/base", "no such base scene");
            for (const std::string& cname : compiling_)
                if (cname == "scene:" + b->get<std::string>()) ctx.fail("/base", "scene includes itself");
            compiling_.push_back("scene:" + b->get<std::string>());
            std::shared_ptr<const Recipe> base;
            try {
                base = scene(b->get<std::string>());
            } catch (...) {
                compiling_.pop_back();
                throw;
            }
            compiling_.pop_back();
            recipe->roots = base->roots;
        }
        // Fragments: object lists kept in files of their own (fragments/NAME.json), so that
        // parts of a shared scene can be written apart; their references may cross fragments.
        if (auto inc = j.find("include"); inc != j.end()) {
            if (!inc->is_array()) ctx.fail("/include", "expected an array of fragment paths");
            for (std::size_t i = 0; i < inc->size(); ++i) {
                const Json& f = (*inc)[i];
                std::string iptr = "/include/" + std::to_string(i);
                if (!f.is_string()) ctx.fail(iptr, "expected a fragment path such as \"fragments/level/hud\"");
                std::string fpath = f.get<std::string>();
                std::error_code ec;
                if (fpath.empty() || fpath.find("..") != std::string::npos || fpath.front() == '/' ||
                    !fs::is_regular_file(fs::path(root_) / (fpath + ".json"), ec))
                    ctx.fail(iptr, "no fragment " + fpath + ".json");
                std::string frel = fpath + ".json";
                std::ifstream in(fs::path(root_) / frel, std::ios::binary);
                std::stringstream ss;
                ss << in.rdbuf();
                Json fj = parseContentJson(frel, ss.str());
                ParseContext fctx;
                fctx.file = frel;
                fctx.loadTemplate = ctx.loadTemplate;
                fctx.checkSprite = [this, &fctx](const std::string& name, const std::string& ptr) {
                    std::error_code e2;
                    if (name.empty() || name.find("..") != std::string::npos || !fs::is_regular_file(fs::path(root_) / "art" / (name + ".svg"), e2))
                        fctx.fail(ptr, "no picture art/" + name + ".svg");
                };
                dropGeneratedNote(fj, fctx);
                if (!fj.is_object() || !fj.contains("objects") || !fj["objects"].is_array() || fj.size() != 1)
                    fctx.fail("", "a fragment is {\"objects\": [...]}");
                Compiler fc(fctx);
                const Json& objs = fj["objects"];
                for (std::size_t k = 0; k < objs.size(); ++k) recipe->roots.push_back(fc.object(objs[k], "/objects/" + std::to_string(k), 0));
                for (auto& r : fctx.refs) {
                    r.file = frel;
                    ctx.refs.push_back(r);
                }
            }
        }
        if (auto objs = j.find("objects"); objs != j.end()) {
            if (!objs->is_array()) ctx.fail("/objects", "expected an array");
            for (std::size_t i = 0; i < objs->size(); ++i) recipe->roots.push_back(c.object((*objs)[i], "/objects/" + std::to_string(i), 0));
        }
        if (auto patches = j.find("patch"); patches != j.end()) {
            if (!patches->is_array()) ctx.fail("/patch", "expected an array");
            for (std::size_t i = 0; i < patches->size(); ++i) {
                const Json& p = (*patches)[i];
                std::string pptr = "/patch/" + std::to_string(i);
                if (!p.is_object() || !p.contains("object") || !p["object"].is_string()) ctx.fail(pptr + "/object", "expected an object path");
                std::string path = p["object"].get<std::string>();
                auto* target = const_cast<ObjectRecipe*>(findRecipe(recipe->roots, false, path));
                if (!target) ctx.fail(pptr + "/object", "no object \"" + path + "\" in the scene");
                for (auto it = p.begin(); it != p.end(); ++it)
                    if (it.key() != "object" && it.key() != "active" && it.key() != "components")
                        ctx.fail(pptr + "/" + escapePointer(it.key()), "unknown field");
                if (p.contains("active")) {
                    if (!p["active"].is_boolean()) ctx.fail(pptr + "/active", "expected true or false");
                    target->active = p["active"].get<bool>();
                }
                if (p.contains("components")) {
                    if (!p["components"].is_array()) ctx.fail(pptr + "/components", "expected an array");
                    for (std::size_t k = 0; k < p["components"].size(); ++k) {
                        // Patches address the scene's own objects: add to an existing component of that type.
                        const Json& cj = p["components"][k];
                        std::string cptr = pptr + "/components/" + std::to_string(k);
                        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) ctx.fail(cptr + "/type", "missing component type");
                        const ComponentType* type = ComponentRegistry::instance().find(cj["type"].get<std::string>());
                        if (!type) ctx.fail(cptr + "/type", "unknown component type \"" + cj["type"].get<std::string>() + "\"");
                        ComponentRecipe* comp = nullptr;
                        for (ComponentRecipe& cr : target->components)
                            if (cr.type == type) comp = &cr;
                        if (!comp) {
                            target->components.push_back({type, {}, cptr});
                            comp = &target->components.back();
                        }
                        c.fields(cj, cptr, 0, *type, *comp);
                    }
                }
            }
        }
    }
    for (const ParseContext::PendingRef& ref : ctx.refs) {
        const ObjectRecipe* target = findRecipe(recipe->roots, isTemplate, ref.path);
        const std::string& where = ref.file.empty() ? ctx.file : ref.file;
        if (!target) throw ContentError(where, ref.pointer, "no object \"" + ref.path + "\" to reference");
        if (ref.check && !ref.check(*target)) throw ContentError(where, ref.pointer, "\"" + ref.path + "\" has no " + ref.expected);
    }
    return recipe;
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
    Object* root = buildObject(world, r, parent, {}, owned, pending, &cloneName);
    // The template file's own references start at the copy's root.
    owned.push_back(std::make_unique<ScopeResolver>(nullptr, root));
    for (auto& p : pending) p.scopes.insert(p.scopes.begin(), owned.back().get());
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
    world.setSceneSource([this](const std::string& name) { return sceneExists(name); },
                         [this](World& w, const std::string& name) { build(w, *scene(name)); });
}

Template loadTemplate(const std::string& path) { return ContentLoader::instance().templ(path); }
Object* Instantiate(const Template& t, Vec2 position, float rotation) { return ContentLoader::spawn(World::get(), t, position, rotation); }
Object* Instantiate(const Template& t) { return ContentLoader::spawn(World::get(), t); }

}  // namespace engine
