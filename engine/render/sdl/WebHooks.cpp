// What the page (and its test) can ask of the game in the browser: the back key, the scene, the store.
#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"

extern "C" {

/// The phone's back key, as SDL would report it: the game pauses as on Escape.
EMSCRIPTEN_KEEPALIVE void edgeguard_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

/// The loaded scene's name ("" before the first).
EMSCRIPTEN_KEEPALIVE const char* edgeguard_scene() {
    engine::World* world = engine::World::current();
    return world ? world->sceneName().c_str() : "";
}

/// A value of the progress store (0 when it has none, or before the store is open).
EMSCRIPTEN_KEEPALIVE int edgeguard_store_int(const char* key) {
    engine::World* world = engine::World::current();
    return world && world->hasStore() ? world->store().GetInt(key) : 0;
}

}  // extern "C"
#endif
