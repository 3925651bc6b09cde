// The game's settings: ad identifiers, achievement identifiers, the 'more games' address.
#pragma once

#include <map>
#include <string>

/// Read once from content/settings.json; a missing or malformed file is a content error.
struct Settings {
    std::string interstitialUnitId, rewardedUnitId, secondaryGameId, testDeviceId;
    double houseAdLoadSeconds = 2, houseAdAutoCloseSeconds = 4;
    /// Constant name ("achievement_hunter") -> services identifier.
    std::map<std::string, std::string> achievements;
    std::string moreGamesUrl;

    static const Settings& get();
    /// Parses settings text; throws engine::ContentError naming `file` and the field.
    static Settings parse(const std::string& file, const std::string& text);
};
