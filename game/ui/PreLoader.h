// The start screen: the logo fades out and in again, then the menu loads.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

class PreLoader : public engine::Component {
public:
    engine::CanvasGroup* fadeGroup = nullptr;
    float loadTime = 0;
    float minimumLogoTime = 3;
    void start() override;
    void update() override;
    static void reflect(engine::Fields<PreLoader>& f);

private:
    bool loading_ = false;
};
