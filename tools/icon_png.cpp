// Rasterises the application icon (an SVG) into a square PNG of one size, for the icon theme.
// Usage: icon_png SVG SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    int size = argc == 4 ? std::atoi(argv[2]) : 0;
    if (size < 8 || size > 1024) {
        std::fprintf(stderr, "usage: icon_png SVG SIZE OUT.png   (SIZE 8..1024)\n");
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!icon) {
        std::fprintf(stderr, "icon_png: %s: %s\n", argv[1], in ? IMG_GetError() : SDL_GetError());
        return 1;
    }
    int rc = 0;
    if (icon->w != size || icon->h != size) {
        std::fprintf(stderr, "icon_png: %s is not square (%dx%d at size %d)\n", argv[1], icon->w, icon->h, size);
        rc = 1;
    } else if (IMG_SavePNG(icon, argv[3]) != 0) {
        std::fprintf(stderr, "icon_png: %s: %s\n", argv[3], IMG_GetError());
        rc = 1;
    }
    SDL_FreeSurface(icon);
    return rc;
}
