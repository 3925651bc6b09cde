// The fifteen achievement identifiers, read from the settings.
#pragma once

#include <string>

struct FenwoldResource {
    static const std::string& achievement_feed_cousin();
    static const std::string& achievement_bird_control();
    static const std::string& achievement_call_me_reach();
    static const std::string& achievement_hunter();
    static const std::string& achievement_bird_infestation();
    static const std::string& achievement_quick_mission_rookie();
    static const std::string& achievement_bird_control_champ();
    static const std::string& achievement_exterminator();
    static const std::string& achievement_grinder();
    static const std::string& achievement_assassin();
    static const std::string& achievement_pocket_money();
    static const std::string& achievement_never_giving_up();
    static const std::string& achievement_the_art_of_persistence();
    static const std::string& achievement_quick_mission_specialist();
    static const std::string& achievement_firefly_fail();
    /// The identifier of a constant by its name; empty when the settings lack it.
    static const std::string& byName(const std::string& name);
};
