// Floating texts, the coin's flight and the self-removing effects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/enemies/CoinMove.h"
#include "game/enemies/DestroyPS.h"
#include "game/enemies/DestroyParticle.h"
#include "game/enemies/TextOnSpotScript.h"

using namespace engine;

namespace {

// Runs short-lived objects frame by frame and checks what they show, where they move and when they
// remove themselves. Each test builds its objects in the fixture's world, steps it at 60 frames
// per second and then looks them up again by reference, since a plain pointer is no longer valid
// after removal. Text set after spawning is picked up on the first step, so points and text must
// be written before it.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override { Time::reset(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    /// A floating text as an enemy leaves it: spawned, then its points and text written.
    TextOnSpotScript* floating(int points, std::string text, float speed = 0, float life = 1) {
        Object* root;
        {
            World::BuildScope build(world);
            root = world.createObject("TextOnSpot(Clone)");
            Object* child = world.createObject("Text");
            child->setParent(root);
            // A recognisable text, so a test can tell a label that was left alone from one that
            // was written.
            child->add<Text>()->text = "template";
            auto* t = root->add<TextOnSpotScript>();
            t->speed = speed;
            t->DestroyAfter = life;
        }
        // The scope has closed, so the script is already awake when its points and text arrive. It
        // must therefore read them on its first frame and not while waking.
        auto* t = root->get<TextOnSpotScript>();
        t->DisplayPoints = points;
        t->DispalyText = std::move(text);
        return t;
    }
    static std::string shown(TextOnSpotScript* t) { return t->object().getInChildren<Text>()->text; }
    World world;
    CaptureSink log;
    ScopedSink sink{log};
};

TEST_F(EffectsTest, FloatingTextShowsPointsLossOrItsOwnText) {
    // The rows fix the order of choice: a loss first, then a given text, then a gain, else the
    // label is left alone. A gain gets a plus sign and a loss a leading space, as in " -5".
    struct Case {
        int points;
        const char* text;
        const char* shown;
    } cases[] = {
        {30, "", "+30"},
        {-5, "", " -5"},
        {0, "", "template"},          // nothing to show: the template's text stays
        {0, "Headshot", "Headshot"},
        {30, "Headshot", "Headshot"},  // a given text wins over the points
        {-5, "Headshot", " -5"},       // but not over a loss
    };
    std::vector<TextOnSpotScript*> made;
    for (const Case& c : cases) made.push_back(floating(c.points, c.text));
    steps(1);
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(shown(made[i]), cases[i].shown) << cases[i].points << " '" << cases[i].text << "'";
}

TEST_F(EffectsTest, FloatingTextRisesBySpeedAndIsRemovedWhenItsTimeIsUp) {
    TextOnSpotScript* rising = floating(30, "", 1.5f, 0.5f);
    // A negative speed must not make the text sink; it stays at its height and still expires on
    // time.
    TextOnSpotScript* still = floating(30, "", -2.f, 0.5f);
    ObjRef r = rising->object().ref(), s = still->object().ref();
    rising->object().transform.setPosition({3, 1});
    still->object().transform.setPosition({3, 1});
    // One frame short of the 30 that make half a second. By then the rising text has climbed 1.5 *
    // 29 / 60 = 0.725 units.
    steps(29);
    ASSERT_NE(world.resolve(r), nullptr);
    EXPECT_NEAR(rising->object().transform.position().y, 1 + 1.5f * 29 / 60, 1e-4f);
    EXPECT_FLOAT_EQ(rising->object().transform.position().x, 3);
    EXPECT_FLOAT_EQ(still->object().transform.position().y, 1);
    steps(2);  // the 0.5 s run out
    EXPECT_EQ(world.resolve(r), nullptr);
    EXPECT_EQ(world.resolve(s), nullptr);
}

TEST_F(EffectsTest, FloatingTextStandsStillWhileTheGameIsPaused) {
    TextOnSpotScript* t = floating(10, "", 1.f, 0.1f);
    ObjRef r = t->object().ref();
    Time::timeScale = 0;
    // Two seconds of frames against a life of 0.1 s: with the clock stopped, neither movement nor
    // lifetime advances. Afterwards about six running frames use up the life, so eight are enough.
    steps(120);
    EXPECT_NE(world.resolve(r), nullptr);
    EXPECT_FLOAT_EQ(t->object().transform.position().y, 0);
    Time::timeScale = 1;
    steps(8);
    EXPECT_EQ(world.resolve(r), nullptr);
}

TEST_F(EffectsTest, TemplateSpawnsAFloatingTextThatShowsTheKill) {
    // Uses the real content, so a change to the prefab's name, child text or script shows up here.
    ContentLoader loader(ContentLoader::defaultRoot());
    Template t = loader.templ("prefab/TextOnSpot");
    Object* o = ContentLoader::spawn(world, t, {2, -3});
    EXPECT_EQ(o->name, "TextOnSpot(Clone)");
    auto* script = o->get<TextOnSpotScript>();
    ASSERT_NE(script, nullptr);
    ASSERT_NE(o->getInChildren<Text>(), nullptr);
    EXPECT_GT(script->DestroyAfter, 0);
    script->DisplayPoints = 30;
    script->DispalyText.clear();
    ObjRef r = o->ref();
    steps(1);
    // The script finds the label by itself on its first frame; the test does not assign it.
    EXPECT_EQ(script->TextPrefab, o->getInChildren<Text>());
    EXPECT_EQ(script->TextPrefab->text, "+30");
    EXPECT_GT(o->transform.position().y, -3);
    // Turns the prefab's lifetime into frames, rounded up with one to spare: a life of 1 s would
    // give 61 steps. The product is computed before the steps remove the script.
    steps(static_cast<int>(std::ceil(script->DestroyAfter * 60)) + 1);
    EXPECT_EQ(world.resolve(r), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(EffectsTest, EffectsRemoveThemselvesAfterTheirLifetime) {
    Object* particle = world.createObject("spark");
    particle->add<DestroyParticle>();
    Object* ps = world.createObject("burst");
    ps->add<DestroyPS>();
    // At 60 frames per second these are 3 and 10 seconds. Rows must stay in rising order, because
    // both objects age together in one world.
    struct Case {
        const char* what;
        ObjRef ref;
        int frames;  // lifetime in frames, counted from the first frame
    } cases[] = {{"DestroyParticle", particle->ref(), 180}, {"DestroyPS", ps->ref(), 600}};
    int frame = 0;
    for (const Case& c : cases) {
        // Advances to one frame before the end, less what earlier rows used: 179 steps first, then
        // 600 - 1 - 182 = 417. The three steps after the check pass the end by two frames.
        steps(c.frames - 1 - frame);
        EXPECT_NE(world.resolve(c.ref), nullptr) << c.what;
        steps(3);
        frame = c.frames + 2;
        EXPECT_EQ(world.resolve(c.ref), nullptr) << c.what;
    }
}

TEST_F(EffectsTest, EffectLifetimeIsGameTime) {
    Object* spark = world.createObject("spark");
    spark->add<DestroyParticle>();
    ObjRef r = spark->ref();
    steps(60);
    Time::timeScale = 0;
    steps(600);
    EXPECT_NE(world.resolve(r), nullptr);
    Time::timeScale = 1;
    // 60 running frames came before the pause, so 120 of the 180 remain. The 600 paused ones do
    // not count, and 125 more finish the life.
    steps(125);
    EXPECT_EQ(world.resolve(r), nullptr);
}

TEST_F(EffectsTest, CoinFliesToItsTargetOnlyOnceToldAndStaysThere) {
    Object* target = world.createObject("CoinTarget");
    target->transform.setPosition({-14, 8});
    Object* coin = world.createObject("Coin(Clone)");
    coin->transform.setPosition({6, 8});
    auto* move = coin->add<CoinMove>();
    move->target = target;
    steps(30);
    EXPECT_FLOAT_EQ(coin->transform.position().x, 6);  // never told: stays where it was spawned
    move->moveT();
    // The way from 6 to -14 is 20 units, one second of flight, so after 30 frames the coin is at
    // -4.
    steps(30);  // 20 units per second: half way
    EXPECT_NEAR(coin->transform.position().x, -4, 1e-3f);
    EXPECT_FLOAT_EQ(coin->transform.position().y, 8);
    // One frame beyond the full second: the coin must stop exactly on the target instead of
    // passing it, and the steps that follow must not move it.
    steps(31);
    EXPECT_FLOAT_EQ(coin->transform.position().x, -14);
    steps(5);
    EXPECT_FLOAT_EQ(coin->transform.position().x, -14);
    EXPECT_FLOAT_EQ(coin->transform.localZ, 0);
}

}  // namespace
