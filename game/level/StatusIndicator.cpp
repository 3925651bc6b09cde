// Bar fills as plain fractions, passed to the images unclamped.
#include "game/level/StatusIndicator.h"

#include <sstream>
#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace {

// A zero maximum has no fraction: say so and leave the bar as it is.
void setFill(engine::Image* image, float cur, float max, const StatusIndicator& owner) {
    // An indicator may have only some of its bars assigned; a setter for an absent one does
    // nothing and logs nothing.
    if (!image) return;
    // Dividing by a zero float would put infinity or NaN into the image, so the previous fill is
    // kept instead.
    if (max == 0) {
        engine::Log::error("STATUS INDICATOR: bar maximum is 0 on " + owner.object().name + "; fill left at " +
                           std::to_string(image->fillAmount));
        return;
    }
    // 30 of 40 gives 0.75, and 50 of 40 gives 1.25, which is passed on as it is.
    image->fillAmount = cur / max;
}

}  // namespace

void StatusIndicator::awake() {
    // Only reports the missing reference; the setters below work on the images and never read
    // healthBarRect.
    if (!healthBarRect) engine::Log::error("STATUS INDICATOR: No health bar object referenced!");
}

void StatusIndicator::setHealthEnemy(int _cur, int _max) {
    // The casts come before the division: as integers, 30 / 40 would be 0 and the bar would look
    // empty for every value below the maximum.
    setFill(contentOfEnemy, static_cast<float>(_cur), static_cast<float>(_max), *this);
}

void StatusIndicator::setHealthPlayer(int _cur, int _max) {
    setFill(contentOfPlayer, static_cast<float>(_cur), static_cast<float>(_max), *this);
}

void StatusIndicator::totalEnemyinLevel(float _cur, float _max) { setFill(contentOfEnemySpawn, _cur, _max, *this); }

void StatusIndicator::stopBoardHealth(int _cur, int _max) {
    std::ostringstream line;
    // Converted to float for the same reason as in the health setters, so the log shows a
    // fraction.
    line << "Stop............." << static_cast<float>(_cur) / static_cast<float>(_max);
    engine::Log::info(line.str());
}

void StatusIndicator::reflect(engine::Fields<StatusIndicator>& f) {
    f.field("contentOfEnemy", &StatusIndicator::contentOfEnemy)
        .field("contentOfPlayer", &StatusIndicator::contentOfPlayer)
        .field("contentOfEnemySpawn", &StatusIndicator::contentOfEnemySpawn)
        .field("StopBoard", &StatusIndicator::StopBoard)
        .field("healthBarRect", &StatusIndicator::healthBarRect);
}

EDGEGUARD_COMPONENT(StatusIndicator);
