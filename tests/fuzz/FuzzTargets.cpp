// Fuzz entry points: each feeds arbitrary bytes to one parser and swallows its reported errors.
#include "tests/fuzz/FuzzTargets.h"

#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/Loader.h"
#include "engine/core/World.h"

namespace fuzz {

void contentLoader(const std::uint8_t* data, std::size_t size) {
    static engine::ContentLoader loader(engine::ContentLoader::defaultRoot());
    std::string text(reinterpret_cast<const char*>(data), size);
    for (bool isTemplate : {false, true}) {
        try {
            auto recipe = loader.compileText("fuzz.json", text, isTemplate);
            // What compiles must also build.
            engine::World world;
            engine::ContentLoader::build(world, *recipe);
            world.step();
        } catch (const engine::ContentError&) {
        }
    }
}

}  // namespace fuzz
