// Picks a level scene's background by the level's number.
#pragma once

#include "engine/core/Component.h"

class timer;

class Background : public engine::Component {
public:
    /// The scene's level controller, whose bgImage and img it uses.
    ::timer* timer = nullptr;
    void start() override;
    static void reflect(engine::Fields<Background>& f);
};
