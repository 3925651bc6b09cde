// What every progress store promises, run against the memory store and the file store.
#include "engine/store/MemoryStore.h"
#include "engine/store/ProgressStore.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

namespace engine::testing_store {
namespace {

// Checks that two stores behave alike through the ProgressStore interface. The suite runs each
// parameterized test once per StoreKind: SetUp passes openStore either ":memory:" or a database
// path in a fresh scratch folder, and the body then uses the returned pointer without knowing
// which store is behind it. TearDown fails a test whose store reported something, so the checks
// also demand silence. A separate test pins down which class the memory name yields.
struct StoreKind {
    const char* name;
    bool file;
};

class StoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = openStore(GetParam().file ? dir.path("progress.db") : ":memory:", reports.sink()); }
    void TearDown() override { EXPECT_EQ(reports.all(), ""); }

    // Members are destroyed in reverse order, so the store closes while the reports its sink
    // writes to and the folder holding its file still exist.
    ScratchDir dir;
    Reports reports;
    std::unique_ptr<ProgressStore> store;
};

TEST_P(StoreContract, AbsentKeysReadZero) {
    store->SetInt("Level", 3);
    EXPECT_EQ(store->GetInt("Level1"), 0);
    EXPECT_FALSE(store->HasKey("Level1"));
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(store->entries().size(), 1u);
}

TEST_P(StoreContract, KeepsEveryValueUnderItsExactKey) {
    auto expected = sampleEntries();
    for (const auto& [key, value] : expected) store->SetInt(key, value);
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key), value) << key;
    }
    // entries() is expected in key order, which differs from the order of writing.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(store->entries(), expected);
}

TEST_P(StoreContract, LastWriteWins) {
    store->SetInt("Reapers", 5);
    store->SetInt("Reapers", 0);
    store->SetInt("Reapers", -1);
    store->checkpoint();
    store->SetInt("Reapers", 4);
    EXPECT_EQ(store->GetInt("Reapers"), 4);
    EXPECT_EQ(store->entries(), (std::vector<std::pair<std::string, int>>{{"Reapers", 4}}));
}

TEST_P(StoreContract, CountersSaturateAtTheLimitsOfInt) {
    struct Case {
        int start;
        long long delta;
        int expected;
    } cases[] = {{0, 1, 1}, {5, -7, -2}, {INT_MAX - 3, 10, INT_MAX}, {INT_MAX, 1, INT_MAX},
                 {INT_MIN + 2, -5, INT_MIN}, {INT_MAX, -15000, INT_MAX - 15000}, {0, -(1LL << 40), INT_MIN}};
    // The delta must be clamped before it is narrowed: -(1LL << 40) has 32 zero low bits, so
    // cutting it to an int would add 0 instead of reaching INT_MIN.
    for (const Case& c : cases) {
        store->SetInt("TotalCoins", c.start);
        EXPECT_EQ(addInt(*store, "TotalCoins", c.delta), c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ(store->GetInt("TotalCoins"), c.expected);
    }
    EXPECT_EQ(addInt(*store, "KillEnemy", 1), 1) << "an absent counter starts from 0";
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(StoreKind{"Memory", false}, StoreKind{"File", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpenStore, MemoryNameGivesTheMemoryStore) {
    Reports reports;
    auto store = openStore(":memory:", reports.sink());
    EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

}  // namespace
}  // namespace engine::testing_store
