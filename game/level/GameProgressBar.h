// A plain two-texture progress bar drawn by the interface pass; nothing in the game advances it.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class GameProgressBar : public engine::Component {
public:
    float maxScore = 100;
    float currentScore = 0;
    engine::Sprite whiteTexture;
    engine::Sprite greenTexture;

    /// A texture in a screen rectangle, pixels from the top-left corner.
    struct Quad {
        engine::Sprite texture;
        float x, y, w, h;
    };
    /// What one interface pass draws: the white back, then the green part of currentScore / maxScore.
    std::array<Quad, 2> quads() const;
    /// Quads of the latest interface pass (empty before the first).
    const std::array<Quad, 2>* drawn() const { return drawn_ ? &last_ : nullptr; }

    void onGui() override;
    /// One more point, up to maxScore; logs the pointer position.
    void AddScore();
    void resetScore();
    static void reflect(engine::Fields<GameProgressBar>& f);

private:
    std::array<Quad, 2> last_{};
    bool drawn_ = false;
};
