// A touch on a gift object: writes "Gift" to the log.
#pragma once

#include "engine/core/Component.h"

class giftTouch : public engine::Component {
public:
    /// When the pointer goes down over an object tagged "Gift", logs "Gift".
    void update() override;
    static void reflect(engine::Fields<giftTouch>& f);
};
