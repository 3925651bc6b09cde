// The ad manager that lives across scenes.
#pragma once

#include "engine/core/Component.h"

class BrellickSdk : public engine::Component {
public:
    /// The one ad manager of the run; null until it starts.
    static inline BrellickSdk* instance = nullptr;
    virtual bool IsReady() { return false; }
    virtual void ShowInterstitial() {}
};
