// The browser keeps the store's folder in IndexedDB; the page's script copies it there.
#include "engine/store/StoreSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
EM_JS(void, edgeguardStoreFileChanged, (), {
    if (Module.edgeguardStoreChanged) Module.edgeguardStoreChanged();
});

void storeFileChanged() { edgeguardStoreFileChanged(); }
#else
void storeFileChanged() {}
#endif

}  // namespace engine
