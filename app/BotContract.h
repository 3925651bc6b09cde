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
/// On the level-complete panel: the level page (and from there the shop).
inline constexpr std::string_view kLevelPageButton = "LevelPageButton";
/// A level that runs too long is started again through the pause panel's retry button.
inline constexpr std::string_view kPauseButton = "PauseButton";
inline constexpr std::string_view kPausePanel = "PausePanel";

/// The menu ("Menu") and the level page ("LevelPage"): play, the shop, and one button per level,
/// "LevelButton1" .. "LevelButton60", interactable once the level is released. The level buttons
/// sit on pages of the scroll view "LevelScroll"; only a button inside its rectangle can be
/// pressed, the others are reached with "NextPage" and "PreviousPage".
inline constexpr std::string_view kMenuScene = "Menu";
inline constexpr std::string_view kLevelPageScene = "LevelPage";
inline constexpr std::string_view kPlayButton = "PlayButton";
inline constexpr std::string_view kShopButton = "ShopButton";
inline constexpr std::string_view kLevelButtonPrefix = "LevelButton";
inline constexpr std::string_view kLevelScroll = "LevelScroll";
inline constexpr std::string_view kNextPage = "NextPage";
inline constexpr std::string_view kPreviousPage = "PreviousPage";

/// The shop ("Shop New"): the coin total "CoinText", the tabs, the back button, and per catalogue
/// its rows "Weapon1".., "Explosive1".., "Defense1".. (the item's number). A row has the texts
/// "Name", "Count" (owned), "Price" and the buttons "BuyButton" (its "Label" reads "Unlock Now!"
/// and the unlock price, "Buy ammo", "Upgrade" or "MAX"; "Mounted" on an owned defense) and
/// "EquipGO/EquipButton", shown while the item is owned but not equipped.
inline constexpr std::string_view kShopScene = "Shop New";
inline constexpr std::string_view kCoinText = "CoinText";
inline constexpr std::string_view kBackButton = "BackButton";
inline constexpr std::array<std::string_view, 3> kShopTabs{"WeaponsTab", "ExplosivesTab", "DefensesTab"};
inline constexpr std::array<std::string_view, 3> kShopPanels{"WeaponsPanel", "ExplosivesPanel", "DefensesPanel"};
inline constexpr std::array<std::string_view, 3> kShopRowPrefixes{"Weapon", "Explosive", "Defense"};
inline constexpr std::array<int, 3> kShopRowCounts{4, 7, 4};

}  // namespace botcontract
