// Key texts of the progress store.
#include "game/state/PrefsClass.h"

// Defines the texts under which progress is stored, so that the components using a key share one
// spelling. Many are prefixes that get a number through key(). Changing a text cuts the game off
// from values already saved under the old one. The strings are built during static initialisation,
// so static initialisers in other source files cannot rely on them.
const std::string PrefsClass::TotalCoins = "TotalCoins";
const std::string PrefsClass::LevelGifts = "LevelGifts";
const std::string PrefsClass::Level = "Level";
const std::string PrefsClass::Reapers = "Reapers";
const std::string PrefsClass::forallFirst = "forAllTheFirst";
const std::string PrefsClass::LevelBonus = "LevelBonus";
const std::string PrefsClass::opeEnemy = "openEnemy";
const std::string PrefsClass::FirstFour = "FirstFour";
// The number after this prefix is a slot and the stored value an item index: "equipWeapons2"
// holding 3 means weapon 3 is in slot 2.
const std::string PrefsClass::equipWeapons = "equipWeapons";
const std::string PrefsClass::CounterFirstFour = "CounterFirstFour";
// Here the number is the item index, and the text is spelled differently from the member.
const std::string PrefsClass::opnImagwWeapons = "OpenImageWeapons";
const std::string PrefsClass::NoOfWeapons = "NoOfWeapons";
const std::string PrefsClass::shotGunClip = "shotGunClip";
const std::string PrefsClass::FirstFourExplosives = "FirstFourExplosives";
const std::string PrefsClass::equipExplosives = "equipExplosives";
const std::string PrefsClass::CounterFirstFourExplosives = "CounterFirstFourExplosives";
const std::string PrefsClass::openImageExplosives = "OpenImageExplosives";
const std::string PrefsClass::NoOfExploisves = "NoOfExplosives";
const std::string PrefsClass::opnImageDefense = "OpenImageDefense";
const std::string PrefsClass::FeedFrog = "Feed_Frog";
const std::string PrefsClass::killEnemy = "KillEnemy";
const std::string PrefsClass::killBird = "KillBird";
const std::string PrefsClass::QuickMission = "QuickMission";
const std::string PrefsClass::SingleLevel = "SingleLevel";
const std::string PrefsClass::SingleLevelFailed = "SingleLevel_Failed";
// Compared with the current scene name to choose the music volume, so the space is part of it.
const std::string PrefsClass::ShopNew = "Shop New";
