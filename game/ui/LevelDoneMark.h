// A level button's mark of a level completed at least once (stored "SingleLevel" + n).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class LevelDoneMark : public engine::Component {
public:
    int level = 1;
    /// Shown when the level has been completed, hidden otherwise.
    engine::Object* mark = nullptr;
    void start() override;
    static void reflect(engine::Fields<LevelDoneMark>& f);
};
