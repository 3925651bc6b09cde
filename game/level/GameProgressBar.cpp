// Progress bar: 200 × 20 px at (10, 10), green up to currentScore / maxScore.
#include "game/level/GameProgressBar.h"

#include "engine/ui/Gui.h"

#include <sstream>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

// Turns the score into two rectangles and draws them on each interface pass. The pass stores its
// quads before drawing, and drawn() hands out that stored copy once a pass has run.
std::array<GameProgressBar::Quad, 2> GameProgressBar::quads() const {
    // Both fields are floats, so the division keeps its fraction: 25 of 100 gives a green part 50
    // px wide. White comes first because the green part is drawn over it.
    return {Quad{whiteTexture, 10, 10, 200, 20}, Quad{greenTexture, 10, 10, currentScore / maxScore * 200, 20}};
}

void GameProgressBar::onGui() {
    last_ = quads();
    drawn_ = true;
    for (const Quad& q : last_) engine::Gui::DrawTexture({q.x, q.y, q.w, q.h}, q.texture);
}

void GameProgressBar::AddScore() {
    // The limit is tested before the step, so with the default maximum the hundredth call fills
    // the bar and later ones only log.
    if (currentScore < maxScore) currentScore += 1;
    engine::Vec2 p = world().input().pointerScreen();
    std::ostringstream xy, pair;
    xy << p.x << "  " << p.y;
    pair << "(" << p.x << ", " << p.y << ")";
    engine::Log::info(xy.str());
    engine::Log::info(pair.str());
}

void GameProgressBar::resetScore() { currentScore = 0; }

void GameProgressBar::reflect(engine::Fields<GameProgressBar>& f) {
    f.field("maxScore", &GameProgressBar::maxScore)
        .field("currentScore", &GameProgressBar::currentScore)
        .field("whiteTexture", &GameProgressBar::whiteTexture)
        .field("greenTexture", &GameProgressBar::greenTexture)
        .method("AddScore", &GameProgressBar::AddScore)
        .method("resetScore", &GameProgressBar::resetScore);
}

EDGEGUARD_COMPONENT(GameProgressBar);
