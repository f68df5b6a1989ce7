// Reading scene and prefab files.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/scene/scene_file.hpp"
#include "scene_fixtures.hpp"

namespace eng::test {
namespace {

class SceneFile : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        // Each Recorder takes its object's name as its id, or "?" when the context has no object.
        // The reader captures the fixture to reach trace.
        types.add("Recorder", [this](const Json& s, LoadContext& ctx) {
            auto r = std::make_unique<Recorder>(&trace, ctx.object ? ctx.object->name() : "?");
            r->value = s.value("value", 0);
            // The target may stand further down in the file, so it is handed over as a path plus a
            // callback that stores the object once found. The raw pointer stays good after r is
            // returned, because moving the unique_ptr does not move the Recorder.
            ctx.resolve(s.value("target", ""), [p = r.get()](GameObject* o) { p->target = o; });
            return r;
        });
    }
    void TearDown() override { Log::setEcho(true); }

    // Returns the top-level objects made from the text, without their children. No file is opened;
    // "test.json" is only the name that log lines carry.
    std::vector<GameObject*> load(const std::string& text, GameObject* parent = nullptr) {
        return loadSceneText(text, "test.json", scene, types, parent);
    }

    // Declared before scene so that it is destroyed after it: the Recorders in the scene hold a
    // pointer to this trace.
    Trace trace;
    ComponentTypes types;
    Scene scene;
};

TEST_F(SceneFile, ReadsObjectsTransformsComponentsAndReferences) {
    // The camera comes first but refers to Room/Hidden/Deep, which is read later, so references
    // can only be filled in after all objects exist. The type Nope and the path Room/Missing are
    // the two faults, and each costs one line.
    auto made = load(R"({ "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "layer": 5, "position": [0, 1, -10],
          "rotation": [0, 90, 0], "scale": [2, 2, 2],
          "components": [ { "type": "Recorder", "value": 3, "target": "Room/Hidden/Deep" },
                          { "type": "Nope", "x": 1 },
                          { "type": "Recorder", "target": "Room/Missing" } ] },
        { "name": "Room", "children": [
            { "name": "Hidden", "active": false, "rotation": [0, 0, 0.7071068, 0.7071068],
              "children": [ { "name": "Deep" } ] } ] } ] })");
    ASSERT_EQ(made.size(), 2u);
    GameObject& cam = *made[0];
    EXPECT_EQ(cam.name(), "Main Camera");
    EXPECT_EQ(cam.tag(), "MainCamera");
    EXPECT_EQ(cam.layer(), 5);
    EXPECT_EQ(cam.localPosition(), Vec3(0, 1, -10));
    // Three numbers are angles in degrees; a list of four, as on Hidden, is a quaternion. There z
    // = w = 0.7071068, the sine and cosine of 45, which is half of the 90 degrees expected.
    EXPECT_NEAR(cam.localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(cam.localScale(), Vec3(2, 2, 2));

    // The path lookup also reaches an inactive object.
    GameObject* hidden = scene.findByPath("Room/Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_NEAR(hidden->localEulerAngles().z, 90.0f, 1e-3f);   // quaternion [x, y, z, w]

    auto recorders = cam.getComponents<Recorder>();
    ASSERT_EQ(recorders.size(), 2u);   // the unknown type is skipped, the rest kept
    EXPECT_EQ(recorders[0]->value, 3);
    EXPECT_EQ(recorders[0]->target, scene.findByPath("Room/Hidden/Deep"));
    EXPECT_EQ(recorders[1]->target, nullptr);
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{
                                "test.json: object Main Camera: unknown component type Nope; skipped",
                                "test.json: no object at Room/Missing for a reference; left empty"}));
}

TEST_F(SceneFile, AcceptsOneObjectOrAListAndLoadsUnderAParent) {
    GameObject& holder = scene.create("Holder");
    // Without an "objects" key the whole text counts as one entry; the next load passes a bare
    // list.
    auto one = load(R"({ "name": "Solo", "children": [ { "name": "Kid" } ] })", &holder);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->parent(), &holder);
    EXPECT_NE(holder.find("Solo/Kid"), nullptr);
    auto list = load(R"([ { "name": "A" }, { "name": "B", "components": [ { "type": "Recorder", "target": "A" } ] } ])");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->getComponent<Recorder>()->target, list[0]);   // paths start at the file's own objects
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(SceneFile, MalformedTextIsOneLogLineNamingTheFile) {
    EXPECT_TRUE(load(R"({ "objects": [ { "name": "A", } )").empty());
    ASSERT_EQ(Log::lines().size(), 1u);
    // rfind with position 0 tests only the start of the line, so the parser's own wording after it
    // is left open.
    EXPECT_EQ(Log::lines()[0].rfind("test.json: malformed JSON: ", 0), 0u);
    // Object A stood before the break and still was not created, since the text is parsed as a
    // whole before objects are made.
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SceneFile, ABadValueIsOneLineAndTheRestOfTheFileIsRead) {
    struct Case { const char* text; size_t made; const char* line; };
    // A faulty key costs only that key, so its object still counts in made. An entry with no name,
    // or one that is not an object, is dropped alone: 2 of 3 remain. Only a wrong outermost shape
    // gives 0.
    const Case cases[] = {
        {R"([ { "name": "A" }, { "name": "B", "position": [1, 2] }, { "name": "C" } ])", 3,
         "test.json: object B: \"position\" is not [x, y, z]; default kept"},
        {R"([ { "name": "A" }, { "tag": "no name" }, { "name": "C" } ])", 2,
         "test.json: an object has no \"name\"; skipped"},
        {R"([ { "name": "A" }, 7, { "name": "C" } ])", 2, "test.json: an object entry is not a JSON object; skipped"},
        {R"([ { "name": "A", "layer": "four" }, { "name": "C" } ])", 2,
         "test.json: object A: \"layer\" is not a whole number; default kept"},
        {R"([ { "name": "A", "layer": 32 } ])", 1,   // masks have 32 bits
         "test.json: object A: \"layer\" is not a layer number from 0 to 31; default kept"},
        {R"([ { "name": "A", "layer": -1 } ])", 1,
         "test.json: object A: \"layer\" is not a layer number from 0 to 31; default kept"},
        {R"([ { "name": "A", "active": 0, "scale": [2, 2, 2] } ])", 1,
         "test.json: object A: \"active\" is not true or false; default kept"},
        {R"([ { "name": "A", "children": { "name": "B" } }, { "name": "C" } ])", 2,
         "test.json: object A: \"children\" is not a list; default kept"},
        {R"([ { "name": "A", "components": 1 } ])", 1,
         "test.json: object A: \"components\" is not a list; default kept"},
        {R"({ "objects": 3 })", 0, "test.json: \"objects\" is not a list; nothing loaded"},
        {R"("A")", 0, "test.json: the file is neither an object nor a list of them; nothing loaded"},
    };
    for (const auto& c : cases) {
        Log::clear();
        // The cases share one scene, which keeps the objects of the earlier ones. The count is
        // therefore taken from the returned list and not from the scene.
        EXPECT_EQ(load(c.text).size(), c.made) << c.text;
        EXPECT_EQ(Log::lines(), std::vector<std::string>{c.line}) << c.text;
    }
    // The faulty key keeps its default; the keys around it are read.
    Log::clear();
    auto made = load(R"([ { "name": "A", "position": "up", "layer": 3, "scale": [2, 2, 2] } ])");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->localPosition(), Vec3(0));
    EXPECT_EQ(made[0]->layer(), 3);
    EXPECT_EQ(made[0]->localScale(), Vec3(2));
    EXPECT_TRUE(made[0]->activeSelf());
}

TEST_F(SceneFile, PrefabEntriesAreCopiesWithTheListedKeysOnTop) {
    // The prefabs live in a scene of their own, so the file's objects must be copies made across
    // scenes.
    Scene prefabs;
    GameObject& jakna = prefabs.create("2_GEO_Jakna01");
    jakna.setLocalPosition({5, 5, 5});
    jakna.setTag("Garment");
    prefabs.create("Mesh", &jakna).addComponent<Recorder>(&trace, "mesh").value = 9;
    // A null result means there is no such prefab: the entry that asked is skipped with one line,
    // and its neighbours are still made.
    types.setPrefabLoader([&](std::string_view path) -> const GameObject* {
        return path == "FBX/2_GEO_Jakna01" ? &jakna : nullptr;
    });
    // An entry with a prefab needs no name, as it can take the prefab's. A listed [0, 0, 0] is
    // still a listed value and replaces (5, 5, 5), while the second entry lists no position and
    // keeps it. Listed children are added beside the prefab's own.
    auto made = load(R"([ { "prefab": "FBX/2_GEO_Jakna01", "position": [0, 0, 0],
                            "children": [ { "name": "Extra" } ] },
                          { "name": "Named", "prefab": "FBX/2_GEO_Jakna01" },
                          { "name": "Gone", "prefab": "FBX/Missing" } ])");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->name(), "2_GEO_Jakna01");
    EXPECT_EQ(made[0]->localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(made[0]->tag(), "Garment");
    EXPECT_EQ(made[0]->find("Mesh")->getComponent<Recorder>()->value, 9);
    EXPECT_NE(made[0]->find("Extra"), nullptr);
    EXPECT_EQ(made[1]->name(), "Named");
    EXPECT_EQ(made[1]->localPosition(), Vec3(5, 5, 5));
    EXPECT_EQ(jakna.childCount(), 1);   // the prefab itself is untouched
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{"test.json: object Gone: prefab FBX/Missing not found; skipped"}));

    Log::clear();
    // With no loader set, every prefab entry is skipped, even one that loaded a moment ago.
    types.setPrefabLoader(nullptr);
    EXPECT_TRUE(load(R"([ { "prefab": "FBX/2_GEO_Jakna01" } ])").empty());
    EXPECT_EQ(Log::lines().size(), 1u);
}

// A prefab that includes itself is cut off in the file where it does; a
// chain of distinct prefabs deeper than the limit is cut off at the limit.
TEST_F(SceneFile, PrefabLoopsAndDeepChainsAreCutOff) {
    Scene prefabs;
    // The loader reads its text with the same types, which is how the registry knows the prefabs
    // still being loaded. "Chain/3" gives "3" from substr(6) and so names "Chain/4". "Loop" must
    // be tested first, because substr(6) on its four letters would throw.
    types.setPrefabLoader([&](std::string_view path) -> const GameObject* {
        // "Loop" holds itself; "Chain/N" holds "Chain/N+1", for ever.
        const std::string inner = path == "Loop" ? "Loop" : "Chain/" + std::to_string(std::stoi(std::string(path.substr(6))) + 1);
        const std::string file = std::string(path) + ".json";
        auto made = loadSceneText(R"({ "name": "P", "children": [ { "prefab": ")" + inner + R"(" } ] })", file, prefabs, types);
        return made.empty() ? nullptr : made[0];
    });
    const std::string limit = std::to_string(ComponentTypes::kMaxPrefabNesting);
    // Chain/1 is the first prefab down, so the file of Chain/limit is the last one read, and the
    // prefab it names is the first one past the limit.
    const std::string past = "Chain/" + std::to_string(ComponentTypes::kMaxPrefabNesting + 1);
    struct Case {
        const char* prefab;
        std::string line;
    };
    // The entries have no name, so the log uses the prefab path in its place.
    for (const Case& c : {Case{"Loop", "Loop.json: object Loop: prefab Loop includes itself; skipped"},
                          Case{"Chain/1", "Chain/" + limit + ".json: object " + past + ": prefab " + past +
                                              " nested more than " + limit + " prefabs deep; skipped"}}) {
        Log::clear();
        auto made = load(std::string(R"([ { "prefab": ")") + c.prefab + R"(" } ])");
        // The cut drops only the innermost child; the object that started the load is still made.
        EXPECT_EQ(made.size(), 1u) << c.prefab;
        EXPECT_EQ(Log::lines(), std::vector<std::string>{c.line}) << c.prefab;
        // A prefab left marked as loading would make its next load look like a loop.
        EXPECT_FALSE(types.loadingPrefab(c.prefab));   // the loads in progress are unwound
    }
}

TEST_F(SceneFile, AFallbackReaderTakesOnlyTheTypesNoReaderWasAddedFor) {
    std::vector<std::string> fellBack;
    // The fixed id "kept" tells these from the Recorders of the added reader, which would be
    // called "O" after their object.
    types.setFallback([&](const Json& s, LoadContext&) -> std::unique_ptr<Component> {
        fellBack.push_back(s.value("type", std::string()));
        return std::make_unique<Recorder>(&trace, "kept");
    });
    auto made = load(R"({ "name": "O", "components": [ { "type": "Recorder", "value": 3 }, { "type": "MainClass" },
                                                        { "type": "Blic" } ] })");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(fellBack, (std::vector<std::string>{"MainClass", "Blic"}));
    auto rs = made[0]->getComponents<Recorder>();
    ASSERT_EQ(rs.size(), 3u);
    EXPECT_EQ(rs[0]->value, 3) << "an added reader still reads its type";
    EXPECT_EQ(rs[1]->id(), "kept");
    // With a fallback every type name can be read, so has() answers true even for one never
    // registered.
    EXPECT_TRUE(types.has("Anything"));
    EXPECT_TRUE(Log::lines().empty()) << "no type is unknown with a fallback";
}

// Children nested 40,000 deep would overflow the recursive reader's stack:
// the text is refused while it is parsed, with one line naming the file.
TEST_F(SceneFile, NestingPastTheLimitLoadsNothingWithOneLine) {
    // One generation adds two JSON levels, an object and its list of children, and the leaf adds
    // one more. 250 generations make 501 levels, under the limit of 600; 40,000 make 80,001.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
        text += R"({"name": "leaf"})";
        for (int i = 0; i < depth; ++i) text += "]}";
        return text;
    };
    EXPECT_TRUE(load(nested(40000)).empty());
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].rfind("test.json: malformed JSON: nested deeper than 600 levels", 0), 0u)
        << Log::lines()[0];
    EXPECT_TRUE(scene.roots().empty());
    // A deep but sound tree (250 generations) loads whole.
    Log::clear();
    ASSERT_EQ(load(nested(250)).size(), 1u);
    EXPECT_TRUE(Log::lines().empty());
    // The refused text left no roots, so the last root is the one just loaded.
    const GameObject* o = scene.roots().back().get();
    int depth = 0;
    while (!o->children().empty()) {
        o = o->children().front().get();
        ++depth;
    }
    // One step down for each generation, ending on the leaf.
    EXPECT_EQ(depth, 250);
    EXPECT_EQ(o->name(), "leaf");
}

}  // namespace
}  // namespace eng::test
