// Browser hand-off through SDL, which also works on phones.
#include "engine/core/Platform.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::error(std::string("Couldn't open the browser: ") + SDL_GetError());
    return false;
}

}  // namespace engine
