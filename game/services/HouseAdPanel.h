// The house ad shown full screen: a picture and a close button.
#pragma once

#include <memory>

#include "engine/core/Component.h"

class HouseAdPanel : public engine::Component {
public:
    /// Unscaled seconds after which the ad closes by itself (0 = only by the button).
    double autoCloseSeconds = 4;
    std::shared_ptr<bool> closedFlag;
    void start() override;
    void update() override;
    void Close();
    static void reflect(engine::Fields<HouseAdPanel>& f);

private:
    double openedAt_ = 0;
};
