// Lists the achievements of the settings, unlocked ones first marked.
#include "game/services/AchievementsList.h"

#include <cctype>

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/services/GameServices.h"
#include "game/services/Settings.h"

namespace {
/// "achievement_the_art_of_persistence" -> "The Art Of Persistence"
std::string title(const std::string& constant) {
    std::string s = constant.rfind("achievement_", 0) == 0 ? constant.substr(12) : constant;
    bool up = true;
    for (char& c : s) {
        if (c == '_') {
            c = ' ';
            up = true;
        } else if (up) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            up = false;
        }
    }
    return s;
}
}  // namespace

void AchievementsList::start() {
    object().keepOnLoad = object().parent() == nullptr;
    if (!list) return;
    std::string text;
    bool hasStore = world().hasStore();
    for (const auto& [constant, id] : Settings::get().achievements) {
        bool unlocked = hasStore && world().store().GetInt(LocalGameServices::unlockKey(id)) == 1;
        text += (unlocked ? "[x]  " : "[  ]  ") + title(constant) + "\n";
    }
    list->text = text;
}

void AchievementsList::Close() { world().destroy(&object()); }

void AchievementsList::reflect(engine::Fields<AchievementsList>& f) { f.field("list", &AchievementsList::list).method("Close", &AchievementsList::Close); }

EDGEGUARD_COMPONENT(AchievementsList);
