// Reads scenes and templates from content/, compiles them once and builds them into the world.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Recipe.h"
#include "engine/core/Math.h"

namespace engine {

class World;
class Object;

/// Content lives under one root folder: scenes/NAME.json, prefab/NAME.json (addressed as
/// "prefab/NAME"), art/NAME.svg. Every mistake is a ContentError "file: /pointer: message".
class ContentLoader {
public:
    explicit ContentLoader(std::string root);
    /// The loader the game uses; set once at start-up (tests may replace it).
    static ContentLoader& instance();
    static void setInstance(ContentLoader* loader);
    static std::string defaultRoot();

    const std::string& root() const { return root_; }
    bool sceneExists(const std::string& name) const;
    /// Compiles (once) and returns a scene; throws ContentError.
    std::shared_ptr<const Recipe> scene(const std::string& name);
    /// Compiles (once) and returns a template by resource path; throws ContentError.
    Template templ(const std::string& path);
    /// Compiles JSON text given in memory (tests, fuzzing). `file` names it in messages.
    std::shared_ptr<const Recipe> compileText(const std::string& file, const std::string& text, bool isTemplate);

    std::vector<std::string> sceneNames() const;
    std::vector<std::string> templatePaths() const;

    /// Builds every root of a recipe (a scene's objects) into the world.
    static std::vector<Object*> build(World& world, const Recipe& recipe);
    /// A copy of a template named template name + "(Clone)", woken before this returns.
    static Object* spawn(World& world, const Template& t, Vec2 position, float rotation = 0, Object* parent = nullptr);
    /// A copy at the template's own position and rotation.
    static Object* spawn(World& world, const Template& t);

    /// The scene source for World::setSceneSource.
    void attach(World& world);

private:
    std::shared_ptr<const Recipe> compileFile(const std::string& relPath, const std::string& name, bool isTemplate);
    std::string root_;
    std::map<std::string, std::shared_ptr<const Recipe>> scenes_;
    std::map<std::string, std::shared_ptr<const Recipe>> templates_;
    std::vector<std::string> compiling_;
};

/// Loads a template by resource path through the game's loader ("prefab/TextOnSpot").
Template loadTemplate(const std::string& path);
/// Spawns a copy of a template into the current world.
Object* Instantiate(const Template& t, Vec2 position, float rotation = 0);
Object* Instantiate(const Template& t);

}  // namespace engine
