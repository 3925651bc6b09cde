// A marker that effect templates may carry; it does nothing.
#pragma once

#include "engine/core/Component.h"

class EnemyFreeze : public engine::Component {
public:
    static void reflect(engine::Fields<EnemyFreeze>&) {}
};
