// Writes the 61 level scenes (content/scenes/Level0..Level60.json) from the shared level base.
// Usage: gen_levels [CONTENT_DIR] [--check]   --check only reports scenes that differ and exits 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/content/Loader.h"
#include "game/level/WaveCatalogue.h"

namespace fs = std::filesystem;

namespace {

// A gift level shows its closed gift box shortly after it starts; the box is the scene's cue, the
// gift logic only spawns it when asked.
const char* const kGiftBoxCue =
    "{\n"
    "  \"base\": \"LevelBase\",\n"
    "  \"objects\": [\n"
    "    {\n"
    "      \"name\": \"GiftBoxCue\",\n"
    "      \"components\": [\n"
    "        {\"type\": \"StartCalls\", \"onStart\": [\n"
    "          {\"target\": {\"ref\": \"Gifts\"}, \"component\": \"Gift\", \"method\": \"generate\"}\n"
    "        ]}\n"
    "      ]\n"
    "    }\n"
    "  ]\n"
    "}\n";

// Every level is the shared base; only what truly differs is added here.
std::string levelScene(int n, const WaveCatalogue& catalogue) {
    if (const LevelWaves* level = catalogue.level(n); level && level->giftLevel) return kGiftBoxCue;
    if (n == 0)
        // The quick mission keeps its own label (the level controller writes only campaign numbers).
        return "{\n"
               "  \"base\": \"LevelBase\",\n"
               "  \"patch\": [\n"
               "    {\"object\": \"LevelCanvas/LevelLabel\", \"components\": [{\"type\": \"Text\", \"text\": \"Quick Mission\"}]}\n"
               "  ]\n"
               "}\n";
    return "{\"base\": \"LevelBase\"}\n";
}

// The scene's first field says who wrote it.
std::string withNote(std::string scene) {
    const std::string note = "\"generated\": \"by tools/gen_levels; edit and run that, not this file\"";
    if (scene.rfind("{\n", 0) == 0) return scene.insert(2, "  " + note + ",\n");
    return scene.insert(1, note + ", ");
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = engine::ContentLoader::defaultRoot();
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check") check = true;
        else if (!a.empty() && a[0] != '-') root = a;
        else {
            std::fprintf(stderr, "usage: gen_levels [CONTENT_DIR] [--check]\n");
            return 2;
        }
    }
    fs::path dir = fs::path(root) / "scenes";
    if (!fs::is_directory(dir)) {
        std::fprintf(stderr, "gen_levels: %s is not a folder\n", dir.c_str());
        return 2;
    }
    WaveCatalogue catalogue;
    try {
        catalogue = WaveCatalogue::load(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen_levels: %s\n", e.what());
        return 1;
    }
    int stale = 0;
    for (int n = 0; n <= 60; ++n) {
        fs::path file = dir / ("Level" + std::to_string(n) + ".json");
        std::string want = withNote(levelScene(n, catalogue));
        bool same = fs::exists(file) && readFile(file) == want;
        if (same) continue;
        if (check) {
            std::fprintf(stderr, "gen_levels: %s is not what gen_levels writes; run gen_levels\n", file.c_str());
            ++stale;
            continue;
        }
        std::ofstream out(file, std::ios::binary);
        out << want;
        if (!out) {
            std::fprintf(stderr, "gen_levels: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    if (check && stale) return 1;
    std::printf("gen_levels: 61 level scenes %s\n", check ? "up to date" : "written");
    return 0;
}
