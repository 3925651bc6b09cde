// Clip rows: building the selected gun's icons, one icon per shot, refills and the labels.
#include "game/player/ListGunClip.h"

#include <algorithm>
#include <string>

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/player/WeaponsUpdate.h"
#include "game/player/gunChoose.h"
#include "game/state/PrefsClass.h"

namespace {

// Keeps the icon row of the selected gun in step with its clip count and stored stock. Choosing a
// gun removes the other guns' icons by tag, builds the new row and writes the count label; each
// shot then goes through decreaseClip, which lowers the counts and either blanks an icon, refills
// the row or falls back to the shotgun. selectionIndex remembers whose row was built and prevents
// building it twice, while the shared gunChoose::gunIndex decides which record a shot uses. Stock
// keys are numbered one above the gun index, so gun 0 uses number 1.
std::string stockKey(int gunsIndex) { return PrefsClass::key(PrefsClass::NoOfWeapons, gunsIndex + 1); }

engine::SpriteRenderer* pictureOf(engine::Object* icon) { return icon->get<engine::SpriteRenderer>(); }

// False for an icon without a SpriteRenderer, whichever picture is asked for.
bool shows(engine::Object* icon, const engine::Sprite& s) {
    engine::SpriteRenderer* sr = pictureOf(icon);
    return sr && sr->sprite == s;
}

void show(engine::Object* icon, const engine::Sprite& s) {
    if (engine::SpriteRenderer* sr = pictureOf(icon)) sr->sprite = s;
}

}  // namespace

void ListGunClip::start() {
    // The refills find icons by these literal tags; anything else would also remove other objects.
    static const char* const kTags[] = {"GunClip", "M16", "flame", "crossbow"};
    for (gunHealth& r : gunsHealthList) {
        // The range check has to come first because gunsIndex is used to index kTags.
        const bool known = r.gunsIndex >= 0 && r.gunsIndex < 4 && r.tagName == kTags[r.gunsIndex];
        if (!known) {
            engine::Log::error("ListGunClip: gun " + std::to_string(r.gunsIndex) + " has the icon tag \"" + r.tagName +
                               "\"; the guns 0..3 use \"GunClip\", \"M16\", \"flame\", \"crossbow\"");
            // A wrong tag is reported but kept; an empty one is replaced by a name with the gun
            // number, so that searches for this record have a tag of their own.
            if (r.tagName.empty()) r.tagName = "GunClipUnknown" + std::to_string(r.gunsIndex);
        }
    }
    // selectionIndex is still -1 here, so the early return does not stop the first build.
    ShotGunfillClip(0);
    fillGunText();
    gc = world().find<gunChoose>();
}

// Returns the first match as a pointer into gunsHealthList, so it is valid only until that vector
// is resized.
ListGunClip::gunHealth* ListGunClip::record(int index) {
    for (gunHealth& r : gunsHealthList)
        if (r.gunsIndex == index) return &r;
    return nullptr;
}

void ListGunClip::fillGunText() {
    // The shotgun never runs out: its label shows no stock (its stored count only goes down).
    for (gunHealth& r : gunsHealthList)
        if (r.clipText) r.clipText->text = r.gunsIndex == 0 ? std::string() : std::to_string(world().store().GetInt(stockKey(r.gunsIndex)));
}

void ListGunClip::removeOtherRows(int index) {
    for (const gunHealth& r : gunsHealthList) {
        // Comparing with the index rather than the current gun matters, because a row can be built
        // before gunChoose::gunIndex has changed.
        if (r.gunsIndex == index) continue;
        world().forEachWithTag(engine::internTag(r.tagName), [&](engine::Object* o) { world().destroy(o); });
    }
}

void ListGunClip::buildRow(gunHealth& r, int filled) {
    if (!r.clipsPrefab) {
        engine::Log::error("ListGunClip: gun " + std::to_string(r.gunsIndex) + " has no clipsPrefab; its row stays empty");
        return;
    }
    engine::Object* parent = container ? container : &object();
    engine::Vec2 origin = parent->transform.position();
    // The inner max keeps the upper bound from dropping below 0, which std::clamp requires. A
    // stock larger than the row simply fills it: 45 clips in a row of 20 give 20 filled icons.
    filled = std::clamp(filled, 0, std::max(r.fixClip, 0));
    for (int i = 0; i < r.fixClip; ++i) {
        engine::Vec2 at{origin.x + r.space * static_cast<float>(i), origin.y};
        engine::Object* icon = engine::ContentLoader::spawn(world(), r.clipsPrefab, at, 0, parent);
        if (!icon) continue;
        icon->setTag(r.tagName);
        if (!pictureOf(icon)) engine::Log::error("ListGunClip: the clip icon of gun " + std::to_string(r.gunsIndex) + " has no SpriteRenderer");
        // Blank icons come first: with fixClip 6 and filled 2, icons 0 to 3 are blank and icons 4
        // and 5 are red.
        show(icon, i < r.fixClip - filled ? r.blank : r.red);
        r.clip.push_back(icon->ref());
        cal = i;
    }
}

// The current gun selects the format, but the number comes from the record passed in. Integer
// division drops a begun row, so 45 clips in rows of 20 read "2x".
void ListGunClip::writeCountLabel(const gunHealth& r) {
    if (!clipTextforHealth) return;
    switch (gunChoose::gunIndex) {
        case 0: clipTextforHealth->text.clear(); break;
        case 1:
        case 3: clipTextforHealth->text = std::to_string(r.counterClip / multipleOf) + "x"; break;
        case 2: clipTextforHealth->text = std::to_string(r.counterClip / multipleForFlame) + "x"; break;
        default: break;
    }
}

void ListGunClip::ShotGunfillClip(int index) {
    // Withdraws the fire permission even when the row is already selected and nothing is rebuilt.
    WeaponsUpdate::underPanel = false;
    if (index == selectionIndex) return;
    removeOtherRows(index);
    const int shotGunClip = world().store().GetInt(PrefsClass::shotGunClip);
    for (gunHealth& r : gunsHealthList) {
        if (r.gunsIndex != index) continue;
        selectionIndex = index;
        // Only the first build loads the counter. Later builds keep it, so switching guns does not
        // reload: 6 clips less 2 shots leave 4, and coming back builds 4 red icons.
        if (!isShotFirst) {
            isShotFirst = true;
            r.counterClip = shotGunClip;
        }
        r.fixClip = shotGunClip;
        buildRow(r, r.counterClip);
        writeCountLabel(r);
    }
}

void ListGunClip::fillClip(int index) {
    WeaponsUpdate::underPanel = false;
    if (index == selectionIndex) return;
    removeOtherRows(index);
    for (gunHealth& r : gunsHealthList) {
        if (r.gunsIndex != index) continue;
        // Must be set before the stock check. removeOtherRows has already removed the shotgun's
        // icons, and if selectionIndex were still 0, the fallback would return early and leave no
        // row at all.
        selectionIndex = index;
        r.counterClip = world().store().GetInt(stockKey(r.gunsIndex));
        if (r.counterClip <= 0) {
            fallBackToShotgun();
            return;
        }
        buildRow(r, r.counterClip);
        writeCountLabel(r);
    }
}

void ListGunClip::fallBackToShotgun() {
    ShotGunfillClip(0);
    // Comes after the row is built; without a chooser the current gun stays as it was.
    if (gunChoose* chooser = gc.get()) chooser->_1ShotGun();
    // The row was built while the empty gun was still current; the shotgun has no row count.
    if (clipTextforHealth && gunChoose::gunIndex == 0) clipTextforHealth->text.clear();
}

void ListGunClip::decreaseClip() {
    // The gun is read once: running out switches to the shotgun, whose record must not pay too.
    const int g = gunChoose::gunIndex;
    for (gunHealth& r : gunsHealthList) {
        if (r.gunsIndex != g) continue;
        engine::Object* icon = nullptr;
        // Takes the first icon that is not blank, so a row empties from the front, matching the
        // blank-first order of buildRow.
        world().forEachWithTag(engine::internTag(r.tagName), [&](engine::Object* o) {
            if (!icon && !shows(o, r.blank)) icon = o;
        });
        // With no filled icon left the shot costs nothing: neither the counter nor the stored
        // stock goes down.
        if (!icon) continue;

        r.counterClip -= 1;
        engine::ProgressStore& store = world().store();
        // The stored stock is written at each shot, and the new value is used for the label.
        const int stock = engine::addInt(store, stockKey(r.gunsIndex), -1);

        if (g != 0) {
            if (r.clipText) r.clipText->text = std::to_string(stock);
            if (r.counterClip == 0) fallBackToShotgun();
            const int row = g == 2 ? multipleForFlame : multipleOf;
            // The first test is needed because 0 % 20 is also 0, and a gun that has just run out
            // must not be refilled. Starting from 45 M16 clips, the fifth shot reaches 40: the
            // label becomes "2x" and the row turns red again.
            if (r.counterClip > 0 && r.counterClip % row == 0) {
                if (clipTextforHealth) clipTextforHealth->text = std::to_string(r.counterClip / row) + "x";
                if (g == 1) fillBullet();
                else if (g == 2) fillFlameThrower();
                else if (g == 3) fillcrossBow();
                // Skips the blanking below, so the shot that finishes a row leaves the next row
                // completely filled.
                continue;
            }
        }
        show(icon, r.blank);
    }
}

void ListGunClip::increaseClip() {
    gunHealth* r = record(gunChoose::gunIndex);
    if (!r) return;
    icons_.clear();
    world().forEachWithTag(engine::internTag("GunClip"), [&](engine::Object* o) { icons_.push_back(o); });
    // Searches from the end because decreaseClip blanks from the front: the last blank icon
    // borders the filled ones, so filling it keeps them together.
    for (auto it = icons_.rbegin(); it != icons_.rend(); ++it)
        if (shows(*it, r->blank)) {
            show(*it, r->red);
            break;
        }
}

// The tag selects the icons, but the red picture comes from the current gun's record, so callers
// must pass the current gun's tag. Without such a record nothing is repainted.
void ListGunClip::fillAll(const char* tag, bool logEach) {
    gunHealth* r = record(gunChoose::gunIndex);
    if (!r) return;
    const engine::Sprite red = r->red;
    world().forEachWithTag(engine::internTag(tag), [&](engine::Object* o) {
        show(o, red);
        if (logEach) engine::Log::info("Fill CrossBow");
    });
}

void ListGunClip::fillBullet() { fillAll("M16", false); }
void ListGunClip::fillFlameThrower() { fillAll("flame", false); }
void ListGunClip::fillcrossBow() { fillAll("crossbow", true); }

void ListGunClip::gunHealth::reflect(engine::Fields<gunHealth>& f) {
    f.field("name", &gunHealth::name)
        .field("tagName", &gunHealth::tagName)
        .field("blank", &gunHealth::blank)
        .field("clipsPrefab", &gunHealth::clipsPrefab)
        .field("red", &gunHealth::red)
        .field("fixClip", &gunHealth::fixClip)
        .field("counterClip", &gunHealth::counterClip)
        .field("space", &gunHealth::space)
        .field("gunsIndex", &gunHealth::gunsIndex)
        .field("clipText", &gunHealth::clipText);
}

// selectionIndex and isShotFirst are not listed, so they start from their initialisers, -1 and
// false.
void ListGunClip::reflect(engine::Fields<ListGunClip>& f) {
    f.field("container", &ListGunClip::container)
        .field("clipTextforHealth", &ListGunClip::clipTextforHealth)
        .field("gunsHealthList", &ListGunClip::gunsHealthList)
        .method("ShotGunfillClip", &ListGunClip::ShotGunfillClip)
        .method("fillClip", &ListGunClip::fillClip)
        .method("fillGunText", &ListGunClip::fillGunText)
        .method("decreaseClip", &ListGunClip::decreaseClip)
        .method("increaseClip", &ListGunClip::increaseClip)
        .method("fillBullet", &ListGunClip::fillBullet)
        .method("fillFlameThrower", &ListGunClip::fillFlameThrower)
        .method("fillcrossBow", &ListGunClip::fillcrossBow);
}

EDGEGUARD_COMPONENT(ListGunClip);
