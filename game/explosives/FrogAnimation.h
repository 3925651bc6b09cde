// The frog's animated body: its controller, reachable by the tongue and the bite.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

/// On the frog's body. Its controller has the bool parameter "isEat".
class FrogAnimation : public engine::Component {
public:
    /// The controller of the frog of the running scene, taken at its first frame.
    static inline engine::Animator* anim = nullptr;

    void start() override;
    void onDestroy() override;
    static void reflect(engine::Fields<FrogAnimation>& f);
};
