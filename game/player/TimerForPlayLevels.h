// The row of life icons.
#pragma once

#include <vector>

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

/// Five life icons per entry under `container`; the scene may empty or refill them one at a time.
class TimerForPlayLevels : public engine::Component {
public:
    struct Timerclass {
        /// One life icon: tagged "LevelLife", with a sprite renderer on its root.
        engine::Template img;
        engine::Sprite red;
        engine::Sprite blank;
        /// Distance in x between two icons, world units.
        float space = 1;
        static void reflect(engine::Fields<Timerclass>& f);
    };

    engine::Object* container = nullptr;
    std::vector<Timerclass> timerClass;
    /// The row of the running level; set at its first frame.
    static inline TimerForPlayLevels* Instance = nullptr;

    void start() override;
    void onDestroy() override;
    /// The last full icon becomes a lost one.
    void DecreaseClip();
    /// The last lost icon becomes a full one.
    void IncreaseClip();

    static void reflect(engine::Fields<TimerForPlayLevels>& f);

private:
    void turnLast(bool toBlank);
    std::vector<engine::Object*> icons_;
};
