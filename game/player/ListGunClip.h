// The clip manager: one record per gun, the icon row of the selected gun, refills and labels.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Text;
}
class gunChoose;

/// One per level scene. A clip is the ammunition of one shot and shows as one icon; the row of
/// the selected gun is built under `container`, empty icons first, filled icons last.
class ListGunClip : public engine::Component {
public:
    /// One gun's clips. `counterClip` is the shotgun's clips in hand, or the stock of the other guns.
    struct gunHealth {
        std::string name;
        /// Tag of this gun's icons: "GunClip", "M16", "flame" or "crossbow".
        std::string tagName;
        engine::Sprite blank;
        /// One icon: a sprite renderer on its root.
        engine::Template clipsPrefab;
        engine::Sprite red;
        /// Icons in the row (the shotgun's is set from "shotGunClip" at every build).
        int fixClip = 0;
        int counterClip = 0;
        /// Distance in x between two icons, world units.
        float space = 0.5f;
        int gunsIndex = 0;
        /// The gun's stock label.
        engine::Text* clipText = nullptr;
        /// One entry per icon built.
        std::vector<engine::ObjRef> clip;
        static void reflect(engine::Fields<gunHealth>& f);
    };

    engine::Object* container = nullptr;
    /// The clip-count label: full rows left, "Nx".
    engine::Text* clipTextforHealth = nullptr;
    std::vector<gunHealth> gunsHealthList;
    /// Row sizes of the M16 and crossbow, and of the flame thrower.
    static constexpr int multipleOf = 20;
    static constexpr int multipleForFlame = 6;

    void start() override;

    /// Builds the shotgun's row (its count is loaded from "shotGunClip" once per level).
    void ShotGunfillClip(int index);
    /// Builds the row of gun `index` (1 to 3) from its stored stock; a gun with none left falls
    /// back to the shotgun.
    void fillClip(int index);
    /// Builds the shotgun's row and makes it the current gun.
    void fallBackToShotgun();
    /// Every record's stock label := its stored stock.
    void fillGunText();
    /// One shot's clip of the current gun.
    void decreaseClip();
    /// One shotgun icon back.
    void increaseClip();
    void fillBullet();
    void fillFlameThrower();
    void fillcrossBow();

    /// The record of gun `index`, or null.
    gunHealth* record(int index);
    int selected() const { return selectionIndex; }

    static void reflect(engine::Fields<ListGunClip>& f);

private:
    void buildRow(gunHealth& r, int filled);
    void removeOtherRows(int index);
    void writeCountLabel(const gunHealth& r);
    void fillAll(const char* tag, bool logEach);

    bool isActive = false;
    engine::Ref<gunChoose> gc;
    engine::Object* clipList = nullptr;
    engine::Object* progressBar = nullptr;
    int selectionIndex = -1;
    int cal = 0;
    bool isShotFirst = false;
    std::vector<engine::Object*> icons_;  // scratch for the tag searches, reused
};
