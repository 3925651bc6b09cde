// Writes the first-run defaults once per store.
#pragma once

#include "engine/core/Component.h"

class ForAllFirst : public engine::Component {
public:
    void start() override;
};
