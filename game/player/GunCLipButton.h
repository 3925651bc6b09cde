// Marker on a clip icon.
#pragma once

#include "engine/core/Component.h"

class GunCLipButton : public engine::Component {};
