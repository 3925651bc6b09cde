// Marker on a life icon.
#pragma once

#include "engine/core/Component.h"

class TImerClass : public engine::Component {};
