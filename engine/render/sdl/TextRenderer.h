// Draws interface text with SDL2_ttf in DejaVu Sans, with cached fonts and cached rendered texts.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {

/// Texts are laid out with layoutText (lines, tab stops at the given positions and then every eight
/// spaces, words wrapped at the rectangle's width), each line aligned in the rectangle, the block
/// centred vertically.
class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Draws `text` at `pixelSize` into `rect` (output pixels) tinted by `color` (0..255 each);
    /// `tabStops` in output pixels from the left of a line. Without the font file nothing is
    /// drawn; that is reported once.
    void draw(const std::string& text, int pixelSize, bool bold, TextAlign align, const SDL_FRect& rect, SDL_Color color,
              const std::vector<int>& tabStops = {});
    /// Where `draw` with the same arguments puts the text (output pixels); empty when nothing
    /// would be drawn.
    SDL_FRect bounds(const std::string& text, int pixelSize, bool bold, TextAlign align, const SDL_FRect& rect,
                     const std::vector<int>& tabStops = {});
    /// Call after each drawn frame: frees texts not drawn for a second.
    void endFrame();

    /// The font files (see fontFile).
    static std::string fontPath(bool bold);

private:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long long lastUsed = 0;
    };
    TTF_Font* font(int pixelSize, bool bold);
    Rendered* render(const std::string& text, int pixelSize, bool bold, TextAlign align, int wrapWidth, const std::vector<int>& tabStops);

    SDL_Renderer* renderer_;
    bool ttf_ = false;
    bool reported_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Rendered> cache_;
    long long frame_ = 0;
};

}  // namespace engine
