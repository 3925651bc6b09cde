// A level on the real content, ended by a player who taps interface buttons like a person would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/PressGrace.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/level/ButtonSetting.h"
#include "game/level/GameMaster.h"
#include "game/level/WaveSpawner.h"
#include "game/level/timer.h"
#include "game/services/GameServices.h"
#include "game/shop/RandomGift.h"

namespace completetest {

/// Owns a world on the real content with an in-memory store that outlives scene loads.
class LevelRun {
public:
    explicit LevelRun(std::uint64_t seed = 1) {
        engine::Time::reset();
        engine::Random::seed(seed);
        timer::totalEnemyinLevel = 0;
        timer::enemy = 0;
        GameMaster::points = 0;
        ButtonSetting::releasedLevelStatic = 1;
        GameServices::setActive(nullptr);  // no account signed in by an earlier test
        world.setStore(&store);
        engine::ContentLoader::instance().attach(world);
    }
    ~LevelRun() { engine::Time::timeScale = 1; }

    bool load(const std::string& scene) {
        if (!world.loadSceneNow(scene)) return false;
        spawner = world.find<WaveSpawner>();
        return spawner != nullptr;
    }
    WaveSpawner* currentSpawner() { return spawner = world.find<WaveSpawner>(); }

    /// One frame; while `sweep` is set every enemy on the battlefield is removed (no points).
    void step() {
        world.step();
        if (afterStep) afterStep();
        if (!sweep) return;
        for (const char* tag : {"enemy", "enemyBird", "Cannon"})
            world.forEachWithTag(engine::internTag(tag), [&](engine::Object* o) { world.destroy(o); });
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    template <class Pred>
    bool runUntil(Pred done, double maxSeconds) {
        for (long long i = 0; i < static_cast<long long>(maxSeconds * 60) + 1; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    /// Plays until the level is over: with a total of one the first cleared step wins it.
    bool winSoon() {
        timer::totalEnemyinLevel = 1;
        return runUntil([&] { return spawner && spawner->nextWave == -1; }, 60);
    }

    /// Presses and releases the pointer over an interface element, as a tap does (two frames).
    /// A person first waits for a panel that has just popped up to take presses, unless `atOnce`.
    /// False when the element is not on screen.
    bool tap(const std::string& path, bool atOnce = false) {
        engine::Object* o = object(path);
        auto* rect = o ? o->get<engine::UIRect>() : nullptr;
        if (!rect || !o->activeInHierarchy()) return false;
        for (int i = 0; !atOnce && i < 600 && engine::PressGrace::holdingAt(*o); ++i) step();
        engine::Vec2 at = rect->screenRect().center();
        world.input().push({engine::InputEvent::Down, at});
        step();
        world.input().push({engine::InputEvent::Up, at});
        step();
        return true;
    }
    /// A tap on the battlefield at a world point.
    void tapWorld(engine::Vec2 p) {
        engine::Vec2 at = engine::Input::worldToScreen(p);
        world.input().push({engine::InputEvent::Down, at});
        step();
        world.input().push({engine::InputEvent::Up, at});
        step();
    }

    /// An object by path from the scene's roots ("PanelsCanvas/LevelCompletePanel"), active or not.
    engine::Object* object(const std::string& path) const {
        std::string root = path.substr(0, path.find('/'));
        for (engine::Object* o : world.objects())
            if (!o->parent() && o->name == root)
                return root.size() == path.size() ? o : o->findChild(path.substr(root.size() + 1));
        return nullptr;
    }
    std::string textOf(const std::string& path) const {
        engine::Object* o = object(path);
        auto* t = o ? o->get<engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    bool shown(const std::string& path) const {
        engine::Object* o = object(path);
        return o && o->activeInHierarchy();
    }

    engine::MemoryStore store;
    engine::World world;
    engine::CaptureSink log;
    engine::ScopedSink sink{log};
    WaveSpawner* spawner = nullptr;
    bool sweep = true;
    /// Runs after every frame (a test's own bookkeeping).
    std::function<void()> afterStep;
};

inline const std::string kPanel = "PanelsCanvas/LevelCompletePanel";

}  // namespace completetest
