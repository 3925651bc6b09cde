// The start screen gives way to the menu at a click, a touch or a key.
#pragma once

#include "engine/core/Component.h"

class LogoSkip : public engine::Component {
public:
    void update() override;
    static void reflect(engine::Fields<LogoSkip>& f);

private:
    bool loading_ = false;
};
