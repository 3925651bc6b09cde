// Collects object names from the content files without building them.
#include "app/ContentNames.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"

namespace app {

namespace {

/// Every string under a "name" key, at any depth (a superset of the object names).
void collect(const nlohmann::json& j, std::set<std::string>& out, int depth = 0) {
    if (depth > engine::kMaxContentDepth) return;  // the loader refuses such a file anyway
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "name" && it.value().is_string()) out.insert(it.value().get<std::string>());
            collect(it.value(), out, depth + 1);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) collect(e, out, depth + 1);
    }
}

}  // namespace

std::set<std::string> contentObjectNames(const std::string& contentRoot) {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    for (const char* dir : {"scenes", "fragments", "prefab"}) {
        fs::path base = fs::path(contentRoot) / dir;
        std::error_code ec;
        if (!fs::is_directory(base, ec)) continue;
        for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            std::ifstream in(it->path());
            nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
            if (j.is_discarded()) continue;
            collect(j, names);
            if (std::string(dir) == "prefab") names.insert(it->path().stem().string() + "(Clone)");
        }
    }
    return names;
}

}  // namespace app
