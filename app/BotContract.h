// Names the autoplay bot looks for in the scenes: the contract between the bot and the content.
#pragma once

#include <array>
#include <string_view>

/// The bot sees the world as a player does: objects by tag and interface elements by object name,
/// and it acts only through pointer events. Scenes that want to be playable by the bot keep these
/// names. A name that is missing (or inactive) means "not there": the bot skips that action.
namespace botcontract {

/// Targets on the battlefield, by tag.
inline constexpr std::array<std::string_view, 3> kTargetTags{"enemy", "enemyBird", "Cannon"};
/// The figure the bot defends; without one it assumes kPlayerX.
inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr float kPlayerX = -13.f;

/// Gun buttons "GunButton0" (shotgun) .. "GunButton3" (crossbow). A shown, interactable button is
/// an owned gun; the first Text under it shows its stock ("12" or "2x": the leading number counts).
/// The shotgun never runs out and has no stock to read.
inline constexpr std::string_view kGunButtonPrefix = "GunButton";
inline constexpr int kGunCount = 4;

/// Explosive buttons "ExplosiveButton1" .. "ExplosiveButton7" (the explosive's type number); the
/// first Text under each shows how many are owned. The bot presses one and drags it onto enemies.
inline constexpr std::string_view kExplosiveButtonPrefix = "ExplosiveButton";
inline constexpr int kFirstExplosive = 1, kLastExplosive = 7;
/// The stop barrier's type: it holds enemies where it stands, so the bot sets it where it can aim.
inline constexpr int kStopBarrier = 6;

/// The reload boost: dragged onto the battlefield like an explosive while its Text count is above 0.
inline constexpr std::string_view kReaperButton = "ReaperButton";

/// Result panels and the buttons the bot presses on them.
inline constexpr std::string_view kLevelCompletePanel = "LevelCompletePanel";
inline constexpr std::string_view kLevelFailedPanel = "LevelFailedPanel";
inline constexpr std::string_view kNextLevelButton = "NextLevelButton";
inline constexpr std::string_view kRetryButton = "RetryButton";

}  // namespace botcontract
