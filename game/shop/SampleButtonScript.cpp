// Shop row references.
#include "game/shop/SampleButtonScript.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Searches depth first: a child's own text wins over texts deeper in it, and a whole branch is
// searched before the next sibling. The starting object's own text is never considered. Returns
// null when there is none.
engine::Text* firstText(const engine::Object& o) {
    for (engine::Object* c : o.children()) {
        if (auto* t = c->get<engine::Text>()) return t;
        if (auto* t = firstText(*c)) return t;
    }
    return nullptr;
}
}  // namespace

// Null when the row has no button or the button has no text below it; shop::setLabel accepts that
// and writes nothing.
engine::Text* SampleButtonScript::buyLabel() const { return BuyButton ? firstText(BuyButton->object()) : nullptr; }
// Looks only at the button's own object, so a picture on a child is not returned in its place.
engine::Image* SampleButtonScript::buyImage() const { return BuyButton ? BuyButton->object().get<engine::Image>() : nullptr; }

void SampleButtonScript::reflect(engine::Fields<SampleButtonScript>& f) {
    f.field("noOfWeapons", &SampleButtonScript::noOfWeapons)
        .field("EquipOrNot", &SampleButtonScript::EquipOrNot)
        .field("BuyButton", &SampleButtonScript::BuyButton)
        .field("Name", &SampleButtonScript::Name)
        .field("CoinText", &SampleButtonScript::CoinText)
        .field("image", &SampleButtonScript::image)
        .field("Equiped", &SampleButtonScript::Equiped)
        .field("equipGO", &SampleButtonScript::equipGO)
        .field("owned", &SampleButtonScript::owned)
        .field("CoinButtonImage", &SampleButtonScript::CoinButtonImage)
        .field("BuyButtonCoinImage", &SampleButtonScript::BuyButtonCoinImage);
}

EDGEGUARD_COMPONENT(SampleButtonScript);
