// The font lookup through the variable, the data folder, fontconfig and the Debian folder.
#include "engine/render/sdl/FontFile.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/content/DataPaths.h"

#ifdef EDGEGUARD_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

namespace {

bool isFile(const std::string& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

#ifdef EDGEGUARD_HAVE_FONTCONFIG
/// fontconfig's file for DejaVu Sans; "" when its best match is another family.
std::string fontconfigFile(bool bold) {
    std::string found;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, reinterpret_cast<const FcChar8*>("DejaVu Sans"),
                                        FC_WEIGHT, FcTypeInteger, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR, FC_SLANT,
                                        FcTypeInteger, FC_SLANT_ROMAN, nullptr);
    if (!pattern) return found;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(family)) == "DejaVu Sans" &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            found = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

/// Both files, asked once; fontconfig is shut down afterwards (nothing else in the game uses it, and
/// it would otherwise keep its caches to the end of the process).
const std::string& fontconfigLookup(bool bold) {
    static const std::pair<std::string, std::string> files = [] {
        std::pair<std::string, std::string> f;
        if (!FcInit()) return f;
        f = {fontconfigFile(false), fontconfigFile(true)};
        FcFini();
        return f;
    }();
    return bold ? files.second : files.first;
}
#endif

}  // namespace

std::string fontFile(bool bold) {
    const std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    if (const char* env = std::getenv("EDGEGUARD_FONT_DIR"); env && *env) return std::string(env) + "/" + name;
    if (const DataPaths& d = DataPaths::get(); d.found() && isFile(d.content + "/fonts/" + name)) return d.content + "/fonts/" + name;
#ifdef EDGEGUARD_HAVE_FONTCONFIG
    if (const std::string& f = fontconfigLookup(bold); !f.empty() && isFile(f)) return f;
#endif
    return "/usr/share/fonts/truetype/dejavu/" + name;
}

}  // namespace engine
