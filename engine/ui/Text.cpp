// Text fields for content.
#include "engine/ui/Text.h"

#include "engine/content/Registry.h"

namespace engine {

// Gives content a label's fields and the words for its alignment. The EnumNames specialization has
// to stand before reflect, because C++ requires it to be declared before anything uses the
// template for TextAlign.
template <>
struct EnumNames<TextAlign> {
    static inline const std::vector<std::pair<std::string, TextAlign>> names{
        {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
    // Written out separately from names, so a new alignment must be added in both.
    static std::string list() { return "\"left\", \"center\", \"right\""; }
};

void Text::reflect(Fields<Text>& f) {
    f.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color).field("alignment", &Text::alignment).field("bold", &Text::bold).field("enabled", &Text::enabled)
        .field("sortingOrder", &Text::sortingOrder).field("tabStops", &Text::tabStops).field("backing", &Text::backing);
}

EDGEGUARD_COMPONENT(Text);

}  // namespace engine
