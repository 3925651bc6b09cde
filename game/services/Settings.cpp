// Settings from content/settings.json.
#include "game/services/Settings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/content/ContentError.h"
#include "engine/content/Loader.h"

namespace {
// Turns the settings JSON into a Settings value and stops at the first fault with a ContentError,
// which names a faulty field by its JSON pointer, such as /ads/rewardedUnitId. get() reads the
// file on first use and hands its text to parse(), which touches no file itself. The strings are
// required, while the two numbers fall back to defaults.
std::string text(const nlohmann::json& j, const char* key, const std::string& file, const std::string& ptr) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) throw engine::ContentError(file, ptr + "/" + key, "expected a string");
    return it->get<std::string>();
}
// Only an absent key gets the fallback; a present one of another type, null included, throws.
double number(const nlohmann::json& j, const char* key, const std::string& file, const std::string& ptr, double fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw engine::ContentError(file, ptr + "/" + key, "expected a number");
    return it->get<double>();
}
}  // namespace

Settings Settings::parse(const std::string& file, const std::string& body) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(body);
    } catch (const nlohmann::json::exception& e) {  // parse errors, and numbers too large for a double
        throw engine::ContentError(file, "", std::string("malformed JSON: ") + e.what());
    }
    // contains() comes before j["ads"], as operator[] on a non-const object would insert a missing
    // key as null.
    if (!j.is_object() || !j.contains("ads") || !j["ads"].is_object()) throw engine::ContentError(file, "/ads", "expected an object");
    Settings s;
    const auto& ads = j["ads"];
    s.interstitialUnitId = text(ads, "interstitialUnitId", file, "/ads");
    s.rewardedUnitId = text(ads, "rewardedUnitId", file, "/ads");
    s.secondaryGameId = text(ads, "secondaryGameId", file, "/ads");
    s.testDeviceId = text(ads, "testDeviceId", file, "/ads");
    s.houseAdLoadSeconds = number(ads, "houseAdLoadSeconds", file, "/ads", 2);
    s.houseAdAutoCloseSeconds = number(ads, "houseAdAutoCloseSeconds", file, "/ads", 4);
    if (!j.contains("achievements") || !j["achievements"].is_object())
        throw engine::ContentError(file, "/achievements", "expected an object");
    for (auto it = j["achievements"].begin(); it != j["achievements"].end(); ++it) {
        if (!it.value().is_string()) throw engine::ContentError(file, "/achievements/" + it.key(), "expected a string");
        s.achievements[it.key()] = it.value().get<std::string>();
    }
    // An empty parent path gives the pointer /moreGamesUrl, as this key sits at the top level.
    s.moreGamesUrl = text(j, "moreGamesUrl", file, "");
    return s;
}

const Settings& Settings::get() {
    // A throw inside the initializer leaves `s` unset, so the next call to get() reads the file
    // again.
    static const Settings s = [] {
        std::string path = engine::ContentLoader::instance().root() + "/settings.json";
        std::ifstream in(path, std::ios::binary);
        if (!in) throw engine::ContentError("settings.json", "", "cannot read file");
        std::stringstream ss;
        ss << in.rdbuf();
        return parse("settings.json", ss.str());
    }();
    return s;
}
