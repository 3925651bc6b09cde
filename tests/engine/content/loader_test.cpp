// Content compiling: fields, references, templates, composition and located errors.
#include "engine/content/Loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Small JSON files are written to a temporary content folder, compiled by a ContentLoader, and
// judged by the objects they build or by the error text they give. Probe is the component most of
// these files describe, with fields of each kind under test: numbers, text, a list, references,
// templates and a picture. Scenes meant to work are loaded through the world after attach(), while
// faulty ones go through errorOf(), which asks the loader directly and needs no world. Bad.json is
// rewritten many times, and the loops over cases make a new loader after each rewrite so that no
// earlier compile can answer.
struct Probe : Component {
    // A list element with a reflect() of its own, so an error inside it is located one level
    // deeper, as in /entries/0/count.
    struct Entry {
        int count = 0;
        Template enemy;
        static void reflect(Fields<Entry>& f) { f.field("count", &Entry::count).field("enemy", &Entry::enemy); }
    };
    int health = 0;
    float speed = 0;
    std::string label;
    std::vector<Entry> entries;
    // Holds the referenced object itself, while the Ref<Probe> below yields the Probe on the
    // object that the path names. Both are written the same way in JSON.
    Object* panel = nullptr;
    Ref<Probe> other;
    Template text;
    Sprite picture;
    int calls = 0, lastArg = -1;
    // Set by awake() from health, so it turns true only if a nonzero health was already in place
    // when awake() ran. A scene that relies on it must give health a value other than 0.
    bool awakeSawHealth = false;
    void awake() override { awakeSawHealth = health != 0; }
    void hit() { ++calls; }
    void hitWith(int n) { lastArg = n; }
    // The strings are the JSON keys, and a key that is not listed is refused as an unknown field.
    // The members calls, lastArg and awakeSawHealth are left out, so content cannot set them. The
    // method names are what invoke() looks up.
    static void reflect(Fields<Probe>& f) {
        f.field("health", &Probe::health)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("entries", &Probe::entries)
            .field("panel", &Probe::panel)
            .field("other", &Probe::other)
            .field("text", &Probe::text)
            .field("picture", &Probe::picture)
            .method("hit", &Probe::hit)
            .method("hitWith", &Probe::hitWith);
    }
};
// Makes the type available under the name that "type" gives in the JSON files. "Nope" has no such
// line and is refused.
EDGEGUARD_COMPONENT(Probe);

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        // The process id and the test name together keep tests apart when several run at once,
        // each with files of its own.
        root = fs::temp_directory_path() / ("eg_content_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "prefab");
        // Written for every test, since many scenes refer to prefab/Text. Its "." reference and
        // its child show whether a spawned copy is wired to itself and keeps its children.
        write("prefab/Text.json", R"({"name": "Text", "tag": "fx", "components": [{"type": "Probe", "health": 3, "other": {"ref": "."}}],
                                     "children": [{"name": "Label", "components": [{"type": "Probe"}]}]})");
        loader = std::make_unique<ContentLoader>(root.string());
    }
    void TearDown() override { fs::remove_all(root); }
    // The stream is a temporary, so the file is closed at the end of the statement and complete
    // before the loader reads it. An existing file is overwritten. Folders are not created here,
    // which is why tests with fragments make that folder first.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    // Gives the message of the ContentError, or an empty string when the scene compiles. Other
    // exceptions pass through and fail the test.
    std::string errorOf(const std::string& scene) {
        try {
            loader->scene(scene);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    fs::path root;
    std::unique_ptr<ContentLoader> loader;
    // Declared after the loader and so destroyed before it: an attached world never outlives the
    // loader that serves its scenes.
    World world;
};

TEST_F(LoaderTest, BuildsFieldsReferencesAndTemplates) {
    // Spawner refers to Canvas/Panel although Canvas stands later in the file, so references have
    // to be resolved once all objects are known, not while reading in order. The list and both
    // reference kinds are filled in the same component.
    write("scenes/S.json", R"({"objects": [
        {"name": "Spawner", "position": [1, 2], "components": [{"type": "Probe", "health": 50, "speed": 1.5, "label": "Level No.",
            "entries": [{"count": 3, "enemy": "prefab/Text"}], "panel": {"ref": "Canvas/Panel"}, "other": {"ref": "Canvas/Panel"},
            "text": "prefab/Text"}]},
        {"name": "Canvas", "children": [{"name": "Panel", "active": false, "components": [{"type": "Probe"}]}]}]})");
    loader->attach(world);
    ASSERT_TRUE(world.loadSceneNow("S"));
    Object* s = world.findByName("Spawner");
    ASSERT_NE(s, nullptr);
    auto* p = s->get<Probe>();
    EXPECT_TRUE(p->awakeSawHealth);  // fields are set before creation runs
    EXPECT_EQ(p->health, 50);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->label, "Level No.");
    ASSERT_EQ(p->entries.size(), 1u);
    EXPECT_EQ(p->entries[0].count, 3);
    EXPECT_EQ(p->entries[0].enemy.name(), "Text");
    ASSERT_NE(p->panel, nullptr);
    EXPECT_EQ(p->panel->name, "Panel");
    // Panel is inactive and still was found by both references; being hidden does not take an
    // object out of path lookup.
    EXPECT_FALSE(p->panel->activeSelf());
    EXPECT_EQ(p->other.get(), p->panel->get<Probe>());
    EXPECT_EQ(s->transform.position(), Vec2(1, 2));

    // Spawns from the template held in a component field, the way game code would, rather than
    // from a file name.
    Object* copy = ContentLoader::spawn(world, p->text, {4, 5});
    EXPECT_EQ(copy->name, "Text(Clone)");
    EXPECT_EQ(copy->tag(), "fx");
    EXPECT_EQ(copy->get<Probe>()->other.get(), copy->get<Probe>());  // "." is the copy's own root
    EXPECT_NE(copy->findChild("Label"), nullptr);

    // The call goes by the registered string and carries an argument, which hitWith stores in
    // lastArg in place of its initial -1.
    ComponentRegistry::invoke(*s, "hitWith", 7);
    EXPECT_EQ(p->lastArg, 7);
}

// A patch changes only the fields it names. Health goes from 1 to 7, while speed keeps the 2 that
// Base gave it. The loaded scene goes by the name that was asked for, not by that of its base.
TEST_F(LoaderTest, SceneBaseAndPatches) {
    write("scenes/Base.json", R"({"objects": [{"name": "Spawner", "components": [{"type": "Probe", "health": 1, "speed": 2}]}]})");
    write("scenes/Level7.json", R"({"base": "Base", "patch": [{"object": "Spawner", "components": [{"type": "Probe", "health": 7}]}]})");
    loader->attach(world);
    ASSERT_TRUE(world.loadSceneNow("Level7"));
    auto* p = world.findByName("Spawner")->get<Probe>();
    EXPECT_EQ(p->health, 7);
    EXPECT_FLOAT_EQ(p->speed, 2);
    EXPECT_EQ(world.sceneName(), "Level7");
}

// Each text has one fault, and the whole message must match: file, JSON pointer, reason. The out
// of range cases sit just past a limit or far beyond it: 2147483648 is one more than a 32-bit int
// holds, 18446744073709551615 would wrap to -1, and 1e300 and -1e39 exceed a float, whose largest
// value is about 3.4e38.
TEST_F(LoaderTest, ErrorsNameFileAndPointer) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "helth": 1}]}]})",
         "scenes/Bad.json: /objects/0/components/0/helth: unknown field of Probe"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "health": "x"}]}]})",
         "scenes/Bad.json: /objects/0/components/0/health: expected a number, found a string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/Bad.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "panel": {"ref": "Missing"}}]}]})",
         "scenes/Bad.json: /objects/0/components/0/panel: no object \"Missing\" to reference"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "text": "prefab/None"}]}]})",
         "scenes/Bad.json: /objects/0/components/0/text: template \"prefab/None\": no such template"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "entries": [{"count": 1.5}]}]}]})",
         "scenes/Bad.json: /objects/0/components/0/entries/0/count: expected a whole number"},
        {R"({"objects": [{"name": "A"}], "extra": 1})", "scenes/Bad.json: /extra: unknown field"},
        {R"({"generated": 1, "objects": []})", "scenes/Bad.json: /generated: expected a note naming the generator"},
        // Numbers that would turn into infinity or wrap negative.
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1e300}]}]})",
         "scenes/Bad.json: /objects/0/components/0/speed: number out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "health": 18446744073709551615}]}]})",
         "scenes/Bad.json: /objects/0/components/0/health: number out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "health": 2147483648}]}]})",
         "scenes/Bad.json: /objects/0/components/0/health: number out of range"},
        {R"({"objects": [{"name": "A", "position": [0, -1e39]}]})", "scenes/Bad.json: /objects/0/position/1: number out of range"},
    };
    for (const Case& c : cases) {
        write("scenes/Bad.json", c.text);
        loader = std::make_unique<ContentLoader>(root.string());
        EXPECT_EQ(errorOf("Bad"), c.expected);
    }
    // Malformed text and too deep nesting are told at the pointer where the parse stopped.
    std::string zeros;
    // The root object is level 1 and the "objects" array level 2, so the array at /objects/0 is
    // level 3 and the one with 99 zeros is level 101, the first beyond the limit of 100.
    for (int i = 0; i < 99; ++i) zeros += "/0";
    const std::string deep = std::string("{\"objects\": [") + std::string(20000, '[') + std::string(20000, ']') + "]}";
    const struct {
        std::string text, start;
    } broken[] = {
        {"{\"objects\": [", "scenes/Bad.json: /objects/0: malformed JSON"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "health": }]}]})",
         "scenes/Bad.json: /objects/0/components/0/health: malformed JSON"},
        {deep, "scenes/Bad.json: /objects" + zeros + ": nested deeper than 100 levels"},
    };
    for (const auto& b : broken) {
        write("scenes/Bad.json", b.text);
        loader = std::make_unique<ContentLoader>(root.string());
        // With start position 0, rfind can match only at the beginning, so this is a prefix check;
        // the parser's own wording may follow. The printed text is cut to 300 characters because
        // the deep pointer is long.
        EXPECT_EQ(errorOf("Bad").rfind(b.start, 0), 0u) << errorOf("Bad").substr(0, 300);
    }
}

}  // namespace

namespace {

// Fragments share one scene, so the spawner file can point at Canvas/Bar, which only the hud file
// defines.
TEST_F(LoaderTest, FragmentsComposeOneSceneAndReferenceEachOther) {
    fs::create_directories(root / "fragments");
    write("fragments/hud.json", R"({"objects": [{"name": "Canvas", "children": [{"name": "Bar", "components": [{"type": "Probe"}]}]}]})");
    write("fragments/spawner.json", R"({"objects": [{"name": "Spawner", "components": [{"type": "Probe", "other": {"ref": "Canvas/Bar"}}]}]})");
    write("fragments/broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "other": {"ref": "Nowhere"}}]}]})");
    write("scenes/Level2.json", R"({"include": ["fragments/hud", "fragments/spawner"]})");
    loader->attach(world);
    ASSERT_TRUE(world.loadSceneNow("Level2"));
    auto* p = world.findByName("Spawner")->get<Probe>();
    EXPECT_EQ(p->other.get(), world.findByName("Bar")->get<Probe>());
    write("scenes/Bad.json", R"({"include": ["fragments/hud", "fragments/broken"]})");
    // The pointer counts within the fragment: X is /objects/0 of broken.json even though the hud's
    // Canvas comes before it in the combined scene. Someone reading the message can open the named
    // file and go straight there.
    EXPECT_EQ(errorOf("Bad"), "fragments/broken.json: /objects/0/components/0/other: no object \"Nowhere\" to reference");
}

// A fault may lie in the scene, in a fragment it includes or in a template it uses, and the
// message has to name that file. A missing fragment or base is the exception: there is no such
// file to point into, so the line that asked for it is named.
TEST_F(LoaderTest, FragmentBaseAndPatchErrorsNameTheFileThatHasThem) {
    fs::create_directories(root / "fragments");
    fs::create_directories(root / "art");
    write("art/ok.svg", "<svg/>");
    // An opening piece of JSON left unclosed inside the component. Each use appends one field and
    // then the closing "}]}]}", so the field is always /objects/0/components/0/ plus its name.
    const std::string probe = R"({"objects": [{"name": "A", "components": [{"type": "Probe", )";
    write("fragments/picture.json", probe + R"("picture": "nope"}]}]})");
    write("fragments/template.json", probe + R"("text": "prefab/None"}]}]})");
    write("fragments/shape.json", R"({"objects": [], "more": 1})");
    write("fragments/malformed.json", R"({"objects": [)");
    write("fragments/note.json", R"({"generated": 2, "objects": []})");
    // A template that has itself as a child. Compiling it must end with an error instead of
    // recursing without end.
    write("prefab/Loop.json", R"({"name": "Loop", "children": [{"prefab": "prefab/Loop"}]})");
    write("scenes/Base.json", R"({"objects": [{"name": "S", "components": [{"type": "Probe"}]}]})");
    // Left open inside the patch array in the same manner: each use adds one patch entry and
    // closes with "]}". The entry is therefore /patch/0.
    const std::string patch = R"({"base": "Base", "patch": [)";
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {probe + R"("picture": "nope"}]}]})", "scenes/Bad.json: /objects/0/components/0/picture: no picture art/nope.svg"},
        {probe + R"("picture": "../art/ok"}]}]})", "scenes/Bad.json: /objects/0/components/0/picture: no picture art/../art/ok.svg"},
        {R"({"include": ["fragments/picture"]})", "fragments/picture.json: /objects/0/components/0/picture: no picture art/nope.svg"},
        {R"({"include": ["fragments/template"]})",
         "fragments/template.json: /objects/0/components/0/text: template \"prefab/None\": no such template"},
        {R"({"include": ["fragments/shape"]})", "fragments/shape.json: /: a fragment is {\"objects\": [...]}"},
        {R"({"include": ["fragments/malformed"]})", "fragments/malformed.json: /objects/0: malformed JSON: "},
        {R"({"include": ["fragments/note"]})", "fragments/note.json: /generated: expected a note naming the generator"},
        {R"({"include": ["fragments/none"]})", "scenes/Bad.json: /include/0: no fragment fragments/none.json"},
        {R"({"include": ["../scenes/Base"]})", "scenes/Bad.json: /include/0: no fragment ../scenes/Base.json"},
        {R"({"include": [3]})", "scenes/Bad.json: /include/0: expected a fragment path such as \"fragments/level/hud\""},
        {R"({"include": "fragments/picture"})", "scenes/Bad.json: /include: expected an array of fragment paths"},
        {R"({"base": "Nope"})", "scenes/Bad.json: /base: no such base scene"},
        {R"({"base": "Bad"})", "scenes/Bad.json: /base: scene includes itself"},
        {probe + R"("text": "prefab/Loop"}]}]})",
         "prefab/Loop.json: /children/0/prefab: template \"prefab/Loop\": template includes itself"},
        {R"({"base": "Base", "patch": {}})", "scenes/Bad.json: /patch: expected an array"},
        {patch + R"({"active": false}]})", "scenes/Bad.json: /patch/0/object: expected an object path"},
        {patch + R"({"object": "T"}]})", "scenes/Bad.json: /patch/0/object: no object \"T\" in the scene"},
        {patch + R"({"object": "S", "name": "T"}]})", "scenes/Bad.json: /patch/0/name: unknown field"},
        {patch + R"({"object": "S", "active": 0}]})", "scenes/Bad.json: /patch/0/active: expected true or false"},
        {patch + R"({"object": "S", "components": {}}]})", "scenes/Bad.json: /patch/0/components: expected an array"},
        {patch + R"({"object": "S", "components": [1]}]})", "scenes/Bad.json: /patch/0/components/0/type: missing component type"},
        {patch + R"({"object": "S", "components": [{"type": "Nope"}]}]})",
         "scenes/Bad.json: /patch/0/components/0/type: unknown component type \"Nope\""},
        {patch + R"({"object": "S", "components": [{"type": "Probe", "helth": 1}]}]})",
         "scenes/Bad.json: /patch/0/components/0/helth: unknown field of Probe"},
    };
    // The accepted picture comes first. It shows that art/ok.svg is found under its plain name, so
    // the refusals of ../art/ok and of the absolute path are about the form of the name and not
    // about a missing file.
    write("scenes/Bad.json", probe + R"("picture": "ok"}]}]})");
    EXPECT_EQ(errorOf("Bad"), "");
    // A picture is named under art/: an absolute name is refused even where its file exists.
    const std::string outside = (root / "art" / "ok").string();
    write("scenes/Bad.json", probe + "\"picture\": \"" + outside + "\"}]}]}");
    loader = std::make_unique<ContentLoader>(root.string());
    EXPECT_EQ(errorOf("Bad"), "scenes/Bad.json: /objects/0/components/0/picture: no picture art/" + outside + ".svg");
    // Each message in full, but for the JSON parser's own words after "malformed JSON: ".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write("scenes/Bad.json", c.text);
        loader = std::make_unique<ContentLoader>(root.string());
        const std::string error = errorOf("Bad");
        // Compares only as many characters as expected has, which lets the parser's words trail
        // after "malformed JSON: ". The check below then demands full equality for every message
        // that is not of that kind.
        EXPECT_EQ(error.substr(0, std::string(c.expected).size()), c.expected) << error;
        EXPECT_TRUE(error == c.expected || error.find("malformed JSON: ") != std::string::npos) << error;
    }
}

// The note is a string in a template, a fragment and a scene, and all three must still compile. A
// number in its place is refused, as the error tests show.
TEST_F(LoaderTest, GeneratedFilesNameTheirGeneratorInAFieldThatCarriesNothing) {
    fs::create_directories(root / "fragments");
    write("prefab/Made.json", R"({"generated": "by tools/gen_weapons.py", "name": "Made", "components": [{"type": "Probe", "health": 4}]})");
    write("fragments/made.json", R"({"generated": "by tools/gen_weapons.py", "objects": [{"name": "Canvas"}]})");
    // Included fragments and the scene's own objects are used together here, so both Canvas and A
    // have to exist after the load.
    write("scenes/Made.json", R"({"generated": "by tools/gen_menus.py", "include": ["fragments/made"],
                                 "objects": [{"name": "A", "components": [{"type": "Probe", "text": "prefab/Made"}]}]})");
    loader->attach(world);
    ASSERT_TRUE(world.loadSceneNow("Made"));
    EXPECT_NE(world.findByName("Canvas"), nullptr);
    // Goes from A's template field to a spawned copy; the health of 4 shows that the template's
    // other fields were read beside the note.
    EXPECT_EQ(ContentLoader::spawn(world, world.findByName("A")->get<Probe>()->text, {0, 0})->get<Probe>()->health, 4);
}

}  // namespace
