// Marks a fire-bird missile; the player knows such missiles by their tag "ShooterArrow".
#pragma once

#include "engine/core/Component.h"

class ShooterArrow : public engine::Component {};
