// A marker that animated templates carry; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

class AnimationControl : public engine::Component {};
