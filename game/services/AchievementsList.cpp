// Lists the achievements of the settings with what each asks, unlocked ones marked.
#include "game/services/AchievementsList.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/services/GameServices.h"
#include "game/services/Settings.h"

namespace {
// Builds the overlay's text once, in start, by walking a fixed table of titles and conditions.
// Each row's constant is looked up in the settings to get its identifier, and the identifier's key
// in the store tells whether it is unlocked. An unlock made while the overlay is open therefore
// shows only when it is opened again.
struct Shown {
    const char* constant;
    const char* title;
    const char* what;
};
// What each achievement is called and asks of the player (the conditions of Achievements.cpp).
constexpr Shown kShown[] = {
    {"achievement_hunter", "Hunter", "Defeat 100 raiders"},
    {"achievement_exterminator", "Exterminator", "Defeat 500 raiders"},
    {"achievement_assassin", "Assassin", "Defeat 1000 raiders"},
    {"achievement_bird_infestation", "Bird Infestation", "Shoot down 100 birds"},
    {"achievement_firefly_fail", "Firefly Fail", "Shoot down 200 birds"},
    {"achievement_feed_cousin", "Feed the Cousin", "Let the frog catch 100 birds"},
    {"achievement_bird_control", "Bird Control", "Open level 15"},
    {"achievement_bird_control_champ", "Bird Control Champ", "Open level 45"},
    {"achievement_pocket_money", "Pocket Money", "Save up 1000 coins"},
    {"achievement_call_me_reach", "Call Me Rich", "Save up 100000 coins"},
    {"achievement_grinder", "Grinder", "Complete one level 10 times"},
    {"achievement_never_giving_up", "Never Giving Up", "Lose one level 5 times"},
    {"achievement_the_art_of_persistence", "The Art of Persistence", "Lose one level 10 times"},
    {"achievement_quick_mission_rookie", "Quick Mission Rookie", "Complete the quick mission 20 times"},
    {"achievement_quick_mission_specialist", "Quick Mission Specialist", "Complete the quick mission 150 times"},
};
}  // namespace

void AchievementsList::start() {
    // Only an object without a parent is flagged to outlive a scene load.
    object().keepOnLoad = object().parent() == nullptr;
    if (!list) return;
    // One line each, in three columns (the Text's tab stops): the mark, the title, what it asks.
    std::string text;
    // Without a store every achievement is still listed, marked as locked.
    bool hasStore = world().hasStore();
    const auto& ids = Settings::get().achievements;
    for (const Shown& a : kShown) {
        auto id = ids.find(a.constant);
        // An achievement the settings do not name gets no line at all.
        if (id == ids.end()) continue;
        // Reads the key that LocalGameServices::reportProgress sets to 1, straight from the store
        // and not through GameServices::active(), so the marks follow the local record whichever
        // services are active.
        bool unlocked = hasStore && world().store().GetInt(LocalGameServices::unlockKey(id->second)) == 1;
        // The mark is made a std::string first so that + joins text; two plain literals cannot be
        // added. An unlocked row becomes the check mark, a tab, "Hunter", a tab, "Defeat 100
        // raiders" and a newline.
        text += std::string(unlocked ? "\u2714" : "\u25CB") + "\t" + a.title + "\t" + a.what + "\n";
    }
    list->text = text;
}

void AchievementsList::Close() { world().destroy(&object()); }

void AchievementsList::reflect(engine::Fields<AchievementsList>& f) { f.field("list", &AchievementsList::list).method("Close", &AchievementsList::Close); }

EDGEGUARD_COMPONENT(AchievementsList);
