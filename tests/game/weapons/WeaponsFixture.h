// A level-like world with the weapons' fragment loaded, scripted taps and test enemies.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Text.h"
#include "game/enemies/Cannon.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"
#include "game/explosives/Freez.h"
#include "game/level/WaveSpawner.h"
#include "game/player/ListGunClip.h"
#include "game/player/WeaponsUpdate.h"
#include "game/player/gunChoose.h"
#include "game/ui/down3.h"

namespace weapons_test {

/// Statics of the battle that the weapons read, back to a level's first frame.
inline void resetBattleFlags() {
    WeaponsUpdate::underPanel = false;
    WeaponsUpdate::mousePosArrow = {0, 0};
    WeaponsUpdate::reloadClip = 3;
    WeaponsUpdate::isFire = false;
    gunChoose::gunIndex = 0;
    gunChoose::isShotgun = false;
    Freez::kind = 0;
    Freez::isFreezPanel = false;
    Freez::isOnlyAirStrike = false;
    Freez::isDynamite = Freez::isMolotov = false;
}

/// A world with a store, the real content loader and the null audio backend; no scene yet.
class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::reset();
        engine::Random::seed(7);
        resetBattleFlags();
        world.setStore(&store);
        engine::ContentLoader::instance().attach(world);
        if (engine::NullAudio* a = engine::Audio::null()) a->played.clear();
    }
    void TearDown() override { engine::Time::reset(); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    /// Steps until `seconds` of game time have passed (at least one frame).
    void run(double seconds) {
        double until = engine::Time::time + seconds - 1e-9;
        do world.step();
        while (engine::Time::time < until);
    }

    void press(engine::Vec2 worldPoint) { world.input().push({engine::InputEvent::Down, engine::Input::worldToScreen(worldPoint)}); }
    void release(engine::Vec2 worldPoint) { world.input().push({engine::InputEvent::Up, engine::Input::worldToScreen(worldPoint)}); }
    /// Press in one frame, release in the next.
    void tap(engine::Vec2 worldPoint) {
        press(worldPoint);
        world.step();
        release(worldPoint);
        world.step();
    }

    /// A ground enemy standing still with a 1.2 × 2 trigger box (the walkers' size).
    EnemyM* enemyAt(engine::Vec2 p, int health = 1000) {
        engine::Object* o = world.createObject("Enemy");
        o->setTag("enemy");
        o->transform.setPosition(p);
        o->add<engine::Rigidbody2D>()->setGravityScale(0);
        o->add<engine::BoxCollider2D>()->size = {1.2f, 2};
        o->get<engine::BoxCollider2D>()->isTrigger = true;
        auto* e = o->add<EnemyM>();
        e->stats.Health = health;
        engine::Object* burn = world.createObject("Burn");
        burn->setParent(o, false);
        burn->SetActive(false);
        e->burnEnemy = burn;
        return e;
    }
    EnemyBird* birdAt(engine::Vec2 p, int health = 1000) {
        engine::Object* o = world.createObject("Bird");
        o->setTag("enemyBird");
        o->transform.setPosition(p);
        o->add<engine::Rigidbody2D>()->setGravityScale(0);
        auto* box = o->add<engine::BoxCollider2D>();
        box->size = {1, 0.8f};
        box->isTrigger = true;
        auto* b = o->add<EnemyBird>();
        b->stats.Health = health;
        engine::Object* burn = world.createObject("Burn");
        burn->setParent(o, false);
        burn->SetActive(false);
        b->burnEnemy = burn;
        return b;
    }
    Cannon* cannonAt(engine::Vec2 p, int health = 1000) {
        engine::Object* o = world.createObject("Cannon");
        o->setTag("Cannon");
        o->transform.setPosition(p);
        o->add<engine::Rigidbody2D>()->setGravityScale(0);
        auto* box = o->add<engine::BoxCollider2D>();
        box->size = {1.4f, 1.2f};
        box->isTrigger = true;
        auto* c = o->add<Cannon>();
        c->stats.Health = health;
        return c;
    }
    static bool burning(const EnemyM* e) { return e->burnEnemy->activeSelf(); }
    static bool burning(const EnemyBird* b) { return b->burnEnemy->activeSelf(); }

    /// The scene's numbered sound effects, on one audio source ("effect0".."effect11").
    void addSoundPlayer() {
        engine::Object* o = world.createObject("SoundEffects");
        o->add<engine::AudioSource>();
        auto* d = o->add<down3>();
        for (int i = 0; i < 12; ++i) d->audioClip.push_back("effect" + std::to_string(i));
        d->awake();
    }
    static int timesPlayed(const std::string& clip) {
        int n = 0;
        if (engine::NullAudio* a = engine::Audio::null())
            for (const auto& p : a->played) n += p.clip == clip;
        return n;
    }
    static int effectsPlayed() {
        engine::NullAudio* a = engine::Audio::null();
        return a ? static_cast<int>(a->played.size()) : 0;
    }

    int count(const std::string& name) const {
        int n = 0;
        for (engine::Object* o : world.objects()) n += !o->removing() && o->name == name;
        return n;
    }

    engine::MemoryStore store;
    engine::World world;
    engine::CaptureSink log;
    engine::ScopedSink sink{log};
};

/// A real level scene: the weapons with the player, the HUD and the spine around them.
class WeaponsLevelTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        store.SetInt("shotGunClip", 6);
        store.SetInt("Reapers", 5);
    }
    /// Loads a level scene with its spawner stopped (no enemy walks in) and runs its first frame.
    /// `beforeFirstFrame` adds objects the scene does not have yet.
    void load(const std::string& scene = "Level3", const std::function<void()>& beforeFirstFrame = {}) {
        ASSERT_TRUE(world.loadSceneNow(scene));
        if (auto* spawner = world.find<WaveSpawner>()) spawner->enabled = false;
        // The level shows only the equipped guns' buttons; these tests press every gun's.
        for (int g = 0; g < 4; ++g)
            if (engine::Object* b = byName("WeaponsCanvas/GunButton" + std::to_string(g))) b->SetActive(true);
        if (beforeFirstFrame) beforeFirstFrame();
        steps(1);
        weapons = world.find<WeaponsUpdate>();
        clips = world.find<ListGunClip>();
        chooser = world.find<gunChoose>();
        ASSERT_NE(weapons, nullptr);
        ASSERT_NE(clips, nullptr);
        ASSERT_NE(chooser, nullptr);
    }
    engine::Object* byName(const std::string& path) const {
        auto slash = path.find('/');
        engine::Object* root = world.findByName(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->findChild(path.substr(slash + 1));
    }
    std::string textOf(const std::string& path) const {
        engine::Object* o = byName(path);
        auto* t = o ? o->get<engine::Text>() : nullptr;
        return t ? t->text : "<no text " + path + ">";
    }
    /// Clicks a HUD button: press and release over its rectangle's centre.
    void click(const std::string& path);

    /// Filled and empty icons of a tag, left to right.
    std::string row(const std::string& tag) const;
    int shotsInFlight() const;

    /// A point of the battlefield right of the player.
    static constexpr engine::Vec2 kField{6, -3};

    WeaponsUpdate* weapons = nullptr;
    ListGunClip* clips = nullptr;
    gunChoose* chooser = nullptr;
};

}  // namespace weapons_test
