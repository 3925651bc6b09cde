// The achievements overlay: every achievement with its state, and a close button.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class AchievementsList : public engine::Component {
public:
    engine::Text* list = nullptr;
    void start() override;
    void Close();
    static void reflect(engine::Fields<AchievementsList>& f);
};
