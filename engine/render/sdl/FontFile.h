// Finds the interface font's files: DejaVu Sans, regular and bold.
#pragma once

#include <string>

namespace engine {

/// In this order: $EDGEGUARD_FONT_DIR/DejaVuSans[-Bold].ttf; CONTENT/fonts/ of the game's data when it
/// holds them; fontconfig's match for "DejaVu Sans" (when the build has fontconfig); Debian's
/// fonts-dejavu-core folder. The path returned may not exist; opening it reports that.
std::string fontFile(bool bold);

}  // namespace engine
