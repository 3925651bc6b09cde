// A level's battle state: how the level being played has ended, and the reset at every level start.
#pragma once

/// One level at a time. The level controller calls `startLevel()` when a level scene is created;
/// the player ends the level lost and the wave spawner ends it won, each through `end()`, so that a
/// level ends exactly once: counted and paid once, never both won and lost.
class BattleState {
public:
    /// `Left`: the player left through a menu before the level ended (its points are kept as on a loss).
    enum class Result { Playing, Won, Lost, Left };

    /// The result of the level being played (`Playing` until it ends).
    static Result result() { return result_; }
    /// The level has been won or lost; the pause toggle is inert from then on.
    static bool ended() { return result_ != Result::Playing; }
    /// Ends the level with `r`. True only for the first end of a level: the caller then counts and pays it.
    static bool end(Result r);

    /// At every level start: the result back to `Playing`, every shared flag that describes a running
    /// effect cleared (freeze, barrier, airstrike, drags, the birds' freeze, a pending bird kill, the
    /// frog's tongue) and the time scale 1, however the level was reached. (The gun, its reload
    /// threshold and the picked explosive are reset by their own components' first frames.)
    static void startLevel();

private:
    static inline Result result_ = Result::Playing;
};
