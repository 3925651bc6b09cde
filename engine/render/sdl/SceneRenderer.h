// Draws a world through an SDL renderer: the world seen by the camera, then the interface.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/sdl/Letterbox.h"
#include "engine/render/sdl/TextRenderer.h"
#include "engine/render/sdl/TextureCache.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiTree.h"

namespace engine {

class World;
class SpriteRenderer;
class LineRenderer;
class ParticleSystem;
class Image;
class Text;
class Component;

/// One frame, in this order: black bars, the camera's background over the design space, the
/// sprites, lines and particle systems by sorting order (then farther z first, then creation
/// order), the interface elements in UiTree order, and the onGui pass. The camera shows 32 × 18
/// world units around its position, turned by its rotation (the camera shake). On SDL's software
/// renderer, where turning pictures is costly, a small camera turn (up to 5°, a shake) moves the
/// pictures along the turn but leaves their own orientation alone; larger turns and accelerated
/// renderers turn every picture exactly.
class SceneRenderer : public GuiPainter {
public:
    /// `artDir` holds NAME.svg; by default the content loader's art folder.
    explicit SceneRenderer(SDL_Renderer* renderer, std::string artDir = {});
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws the world into the renderer's whole output; the caller presents it.
    void draw(World& world);
    /// A band across the top of the design space with `text` on it, over what draw() drew;
    /// nothing when `text` is empty.
    void drawNotice(const std::string& text);
    /// The design space on the output, as of the last draw (or the output now, before any).
    Letterbox letterbox() const;

    struct Stats {
        int sprites = 0, lines = 0, particles = 0, images = 0, texts = 0, boxes = 0;
    };
    const Stats& stats() const { return stats_; }
    TextureCache& textures() { return textures_; }

    void drawTexture(const UIRect::Rect& rect, const Sprite& texture, Color tint) override;

private:
    struct View {
        Vec2 center;
        float rotation = 0;
        float ppu = 40;  // output pixels per world unit
    };
    Vec2 toOutput(Vec2 world) const;
    SDL_FRect toOutput(const UIRect::Rect& design) const;
    void setClip(const UIRect::Rect* design);

    struct Item {
        int order;
        float z;
        int seq;
        int kind;  // 0 sprite, 1 line, 2 particles, 3 world text
        const Component* c;
    };
    void drawWorld(World& world);
    void drawWorldText(const Text& t);
    void drawSprite(const SpriteRenderer& s);
    void drawLine(const LineRenderer& l);
    void drawParticles(const ParticleSystem& p);
    void drawBox(Vec2 center, float w, float h, const std::string& name, Color tint);

    void drawUi(World& world);
    void drawImage(const UiNode& n, const Image& img, Color look);
    void drawText(const UiNode& n, const Text& t);
    void drawPicture(const SDL_FRect& dst, const std::string& sprite, Color tint, float fill);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextRenderer text_;
    SDL_Texture* dot_ = nullptr;  // soft round particle
    Letterbox box_;
    bool drawn_ = false;
    bool software_ = false;
    bool keepUpright_ = false;  // this frame: the camera's small turn moves pictures without turning them
    View view_;
    Stats stats_;
    std::vector<UiNode> ui_;
    std::vector<Item> items_;
    SDL_Rect clip_{-1, -1, -1, -1};
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};

/// Colour components as 0..255 bytes, clamped.
SDL_Color toSdl(Color c);

}  // namespace engine
