// Achievement identifiers from content/settings.json.
#include "game/services/FenwoldResource.h"

#include "game/services/Settings.h"

// Maps the name of an achievement constant to its identifier in the settings, with one generated
// accessor per constant. The result is a reference, either into the settings' map or to a static
// empty string for an unknown name, so it never refers to a temporary.
const std::string& FenwoldResource::byName(const std::string& name) {
    static const std::string none;
    const auto& a = Settings::get().achievements;
    auto it = a.find(name);
    return it == a.end() ? none : it->second;
}

// #name makes the accessor's own name the lookup key: achievement_hunter() returns
// byName("achievement_hunter"). Renaming an accessor therefore changes the key the settings must
// contain.
#define EDGEGUARD_ACHIEVEMENT(name) \
    const std::string& FenwoldResource::name() { return byName(#name); }
EDGEGUARD_ACHIEVEMENT(achievement_feed_cousin)
EDGEGUARD_ACHIEVEMENT(achievement_bird_control)
EDGEGUARD_ACHIEVEMENT(achievement_call_me_reach)
EDGEGUARD_ACHIEVEMENT(achievement_hunter)
EDGEGUARD_ACHIEVEMENT(achievement_bird_infestation)
EDGEGUARD_ACHIEVEMENT(achievement_quick_mission_rookie)
EDGEGUARD_ACHIEVEMENT(achievement_bird_control_champ)
EDGEGUARD_ACHIEVEMENT(achievement_exterminator)
EDGEGUARD_ACHIEVEMENT(achievement_grinder)
EDGEGUARD_ACHIEVEMENT(achievement_assassin)
EDGEGUARD_ACHIEVEMENT(achievement_pocket_money)
EDGEGUARD_ACHIEVEMENT(achievement_never_giving_up)
EDGEGUARD_ACHIEVEMENT(achievement_the_art_of_persistence)
EDGEGUARD_ACHIEVEMENT(achievement_quick_mission_specialist)
EDGEGUARD_ACHIEVEMENT(achievement_firefly_fail)
#undef EDGEGUARD_ACHIEVEMENT
