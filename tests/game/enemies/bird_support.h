// Test fixture for flying enemies, shooters and missiles: a world with a score keeper and a store.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/store/MemoryStore.h"
#include "game/enemies/BatFire.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/TravelForFireToPlayer.h"
#include "game/enemies/travel2.h"
#include "game/explosives/Freez.h"
#include "game/explosives/Frog.h"
#include "game/level/GameMaster.h"

namespace birdtest {

/// The shared flags these components read and write, as a fresh run has them.
inline void resetFlags() {
    EnemyBird::isEach = false;
    TravelForFireToPlayer::isTravel = false;
    travel2::isBirdFridge = false;
    Frog::isLineDraw = false;
    BatFire::batFireSpeed = 0;
    Freez::isStop = false;
    Freez::isAirstrike = false;
    GameMaster::points = 0;
}

class BirdWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::reset();
        engine::Random::seed(7);
        resetFlags();
        world.setStore(&store);
        if (auto* a = engine::Audio::null()) a->played.clear();
    }
    void TearDown() override { resetFlags(); }

    /// A template compiled from text, as if it were content/prefab/NAME.json.
    engine::Template tmpl(const std::string& name, const std::string& json) {
        engine::Template t;
        t.recipe = engine::ContentLoader::instance().compileText("prefab/" + name + ".json", json, true);
        return t;
    }
    /// A marker template: an empty object with that name.
    engine::Template marker(const std::string& name) { return tmpl(name, R"({"name": ")" + name + R"("})"); }

    /// An object built the way the loader builds one: fields set before it wakes.
    engine::Object* build(const std::string& name, const std::function<void(engine::Object&)>& fill) {
        engine::World::BuildScope scope(world);
        engine::Object* o = world.createObject(name);
        fill(*o);
        return o;
    }

    /// A bird tagged "enemyBird" with a body (no gravity, rotation locked) and a trigger box.
    EnemyBird* bird(engine::Vec2 at = {5, 3}, const std::function<void(EnemyBird&, engine::Object&)>& fill = {}) {
        EnemyBird* b = nullptr;
        build("Bird", [&](engine::Object& o) {
            o.setTag("enemyBird");
            o.transform.setPosition(at);
            auto* rb = o.add<engine::Rigidbody2D>();
            rb->gravityScale = 0;
            rb->constraints = engine::FreezeRotation;
            o.add<engine::BoxCollider2D>()->isTrigger = true;
            b = o.add<EnemyBird>();
            b->birdPoints = 15;
            if (fill) fill(*b, o);
        });
        return b;
    }

    GameMaster* keeper() {
        return build("GameMaster", [](engine::Object& o) { o.add<GameMaster>(); })->get<GameMaster>();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    /// Steps whole frames until game time reaches `t` seconds.
    void until(double t) {
        while (engine::Time::time + 1e-9 < t) world.step();
    }

    int countNamed(const std::string& name) const {
        int n = 0;
        for (engine::Object* o : world.objects())
            if (o->name == name && !o->removing()) ++n;
        return n;
    }

    engine::MemoryStore store;
    engine::World world;
    engine::CaptureSink log;
    engine::ScopedSink sink{log};
};

}  // namespace birdtest
