// Attribute scan of the root <svg> element.
#include "engine/render/sdl/SvgSize.h"

#include <cstdlib>
#include <string>

namespace engine {

namespace {

// The value of attribute `name` inside the tag text, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Whitespace must come before the name, so a search for "width" passes over
        // "stroke-width".
        bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t eq = at + name.size();
        while (eq < tag.size() && tag[eq] == ' ') ++eq;
        if (startsWord && eq < tag.size() && tag[eq] == '=') {
            std::size_t q = eq + 1;
            while (q < tag.size() && tag[q] == ' ') ++q;
            if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // appear inside.
                std::size_t end = tag.find(tag[q], q + 1);
                if (end != std::string_view::npos) return tag.substr(q + 1, end - q - 1);
            }
            return {};
        }
        // Searching resumes behind the rejected name, so every round moves forward and the loop
        // ends.
        at = eq;
    }
    return {};
}

// A length in user units: a number, optionally followed by "px".
bool length(std::string_view v, float& out) {
    // strtof needs a terminated string, which a view into the file's text is not. `rest` points
    // into this copy.
    std::string s(v);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    if (end == s.c_str()) return false;
    std::string_view rest(end);
    // "320" and "320px" pass, while "100%" and "10mm" are turned down, which sends the caller on
    // to the viewBox.
    return (rest.empty() || rest == "px") && out > 0;
}

}  // namespace

bool svgDeclaredSize(std::string_view text, Vec2& size) {
    std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return false;
    std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return false;
    std::string_view tag = text.substr(open, close - open);
    float w = 0, h = 0;
    // Both must be usable; a good width beside a missing height is not combined with the viewBox.
    if (length(attribute(tag, "width"), w) && length(attribute(tag, "height"), h)) {
        size = {w, h};
        return true;
    }
    std::string box(attribute(tag, "viewBox"));
    // strtof skips spaces but stops at commas, so "0,0,64,32" is read like "0 0 64 32" and gives
    // 64 × 32.
    for (char& c : box)
        if (c == ',') c = ' ';
    float v[4];
    const char* p = box.c_str();
    for (float& x : v) {
        char* end = nullptr;
        x = std::strtof(p, &end);
        // Fewer than four numbers is a failure, and `size` keeps the caller's value.
        if (end == p) return false;
        p = end;
    }
    if (v[2] <= 0 || v[3] <= 0) return false;
    size = {v[2], v[3]};
    return true;
}

}  // namespace engine
