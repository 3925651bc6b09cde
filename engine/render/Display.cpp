// Renderer kind names.
#include "engine/render/Display.h"

namespace engine {

// Turns renderer kinds into text and back. Parsing compares the text with the names the switch
// returns, so both directions share one spelling; unknown text leaves `out` untouched.
const char* rendererKindName(RendererKind k) {
    switch (k) {
        case RendererKind::Accelerated: return "accelerated";
        case RendererKind::Software: return "software";
        case RendererKind::Auto: break;
    }
    return "auto";
}

bool parseRendererKind(std::string_view text, RendererKind& out) {
    for (RendererKind k : {RendererKind::Auto, RendererKind::Accelerated, RendererKind::Software})
        if (text == rendererKindName(k)) {
            out = k;
            return true;
        }
    return false;
}

}  // namespace engine
