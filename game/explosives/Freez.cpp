// Explosive deployment: level start, button counts and the oil can's removal.
#include "game/explosives/Freez.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/state/PrefsClass.h"

void Freez::start() {
    kind = -1;
    ShowTextOnExplosives();
}

void Freez::ShowTextOnExplosives() {
    for (const Explosives& e : explo)
        if (e.t) e.t->text = std::to_string(world().store().GetInt(PrefsClass::key(PrefsClass::NoOfExploisves, e.type)));
}

void Freez::destroyOilCan() {
    // Only the can: a freeze or rain dropped after it has taken its place in listFreeze.
    static const engine::TagId kOilCan = engine::internTag("oilCan");
    engine::Object* o = world().resolve(listFreeze);
    if (o && o->compareTag(kOilCan)) world().destroy(o);
}

void Freez::Explosives::reflect(engine::Fields<Explosives>& f) {
    f.field("name", &Explosives::name)
        .field("type", &Explosives::type)
        .field("exploGameObject", &Explosives::exploGameObject)
        .field("afterExplosion", &Explosives::afterExplosion)
        .field("t", &Explosives::t);
}

void Freez::reflect(engine::Fields<Freez>& f) {
    f.field("explo", &Freez::explo).method("ShowTextOnExplosives", &Freez::ShowTextOnExplosives).method("destroyOilCan", &Freez::destroyOilCan);
}

EDGEGUARD_COMPONENT(Freez);
