// The real "Shop New" scene on an in-memory store with the first-run defaults.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Text.h"
#include "game/shop/BuyCoins.h"
#include "game/shop/SampleButtonScript.h"
#include "game/shop/Shop.h"

// Loads the real shop scene over a memory store, so tests can press its buttons and read back what
// was saved. Store values meant to shape the shop must be written before open(), which may be
// called again to act as a fresh visit.
class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::reset();
        world.setStore(&store);
        firstRun(store);
    }
    static void firstRun(engine::MemoryStore& s) {
        for (auto [k, v] : std::vector<std::pair<const char*, int>>{
                 {"Reapers", 5}, {"shotGunClip", 6}, {"OpenImageWeapons1", 1}, {"equipWeapons1", 1}, {"Level", 1}, {"forAllTheFirst", 1}})
            s.SetInt(k, v);
    }
    /// Loads (or reloads) the shop and runs its first frame.
    void open() {
        engine::ContentLoader::instance().attach(world);
        ASSERT_TRUE(world.loadSceneNow("Shop New"));
        world.step();
        // Reloading builds the scene anew, so the pointer is looked up after each load; one kept
        // from an earlier visit would be stale.
        buy = world.find<BuyCoins>();
        ASSERT_NE(buy, nullptr);
    }
    SampleButtonScript* row(const std::string& path) {
        engine::Object* o = world.findByName("Canvas");
        engine::Object* r = o ? o->findChild(path) : nullptr;
        // Returns null when the canvas, the path or the script is absent, so callers can assert on
        // it.
        return r ? r->get<SampleButtonScript>() : nullptr;
    }
    std::string label(const std::string& path) { return row(path)->buyLabel()->text; }
    engine::MemoryStore store;
    engine::World world;
    BuyCoins* buy = nullptr;
    engine::CaptureSink log;
    engine::ScopedSink sink{log};
};
