// A picture by name: content/art/NAME.svg, rasterised by the window backend when first drawn.
#pragma once

#include <string>

#include "engine/content/Registry.h"

namespace engine {

struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

/// Sprites are written as the art file's name without ".svg"; null is no picture.
template <>
struct FieldCodec<Sprite> {
    static Applier<Sprite> parse(const Json& j, ParseContext& ctx, const std::string& ptr) {
        if (j.is_null()) return [](Sprite& out, const Resolver&) { out = {}; };
        if (!j.is_string()) ctx.fail(ptr, "expected the name of a picture in art/, found " + jsonTypeName(j));
        std::string name = j.get<std::string>();
        if (ctx.checkSprite) ctx.checkSprite(name, ptr);
        return [name](Sprite& out, const Resolver&) { out.name = name; };
    }
};

}  // namespace engine
