// Keeps the first such object of the run alive across scene loads.
#pragma once

#include "engine/core/Component.h"

class DontDestroyOnLoad : public engine::Component {
public:
    static inline DontDestroyOnLoad* Instance = nullptr;
    void awake() override;
    void onDestroy() override;
};
