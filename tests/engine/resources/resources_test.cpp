/*
 * Checks how eng::Resources turns paths without extensions into texts, textures, materials and
 * prefabs. A test writes small files through ContentFolder, opens a Resources on that folder with
 * the fixture's component types, and compares what comes back. Pointer equality stands for
 * caching: two loads of one path must give the same object. The shared log is the second result,
 * because a missing text or texture is silent while a damaged file leaves a line, so the tests
 * compare the number of lines or their exact text.
 */
#include "engine/resources/resources.hpp"

#include <gtest/gtest.h>

#include "content_folder.hpp"
#include "engine/anim/anim_components_io.hpp"
#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"

namespace {

// GoogleTest builds a new fixture for each test. A Resources made in a test body is given the
// address of types; being a local, it is destroyed before the fixture's members, so that address
// stays valid for its whole life.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        // The log outlives a single test, so lines left by an earlier one would upset the counts.
        eng::Log::clear();
    }
    void TearDown() override { eng::Log::setEcho(true); }
    testres::ContentFolder content;
    eng::ComponentTypes types;
};

TEST_F(ResourcesTest, TextTriesTheExtensionsInOrder) {
    // Two names exist twice, to fix the order of the tries: XML/Models must come from the .xml and
    // not the .txt, and data/plain from the file with exactly that name and not from
    // data/plain.xml.
    content.write("XML/Models.xml", "<Models/>");
    content.write("XML/Models.txt", "not this one");
    content.write("privacy_policy.txt", "Policy");
    content.write("data/plain", "exact");
    content.write("data/plain.xml", "not this one");
    content.write("Lang/en.json", "{}");
    eng::Resources res(content.path(), &types);
    EXPECT_EQ(res.loadText("XML/Models"), "<Models/>");
    EXPECT_EQ(res.loadText("privacy_policy"), "Policy");
    EXPECT_EQ(res.loadText("data/plain"), "exact");
    EXPECT_EQ(res.loadText("Lang/en"), "{}");
    EXPECT_EQ(res.loadText("XML/Missing"), std::nullopt);
    EXPECT_EQ(res.loadText("XML"), std::nullopt);   // a folder is not a text
    EXPECT_TRUE(eng::Log::lines().empty());
}

TEST_F(ResourcesTest, PathsOutsideTheContentFolderAreRefused) {
    content.write("inside.txt", "x");
    // The root is the sub folder, so inside.txt really exists one level above it. "../inside" and
    // "a/../../inside" both lead to that file, which means a nullopt shows a refusal and not just
    // a file that is absent.
    eng::Resources res(content.path() / "sub", &types);
    content.write("sub/a.txt", "a");
    for (const char* p : {"../inside", "a/../../inside", "/etc/hostname"}) {
        eng::Log::clear();
        EXPECT_EQ(res.loadText(p), std::nullopt) << p;
        EXPECT_EQ(res.loadTexture(p), nullptr) << p;
        // One line comes from loadText and one from loadTexture. A path that leaves the folder is
        // logged, unlike a path inside it where no file exists.
        EXPECT_EQ(eng::Log::lines().size(), 2u) << p;
    }
    // No folder x was written; the path still comes down to a, found as sub/a.txt.
    EXPECT_EQ(res.loadText("x/../a"), "a");   // stays inside: fine
}

TEST_F(ResourcesTest, TexturesLoadOnceAndAreShared) {
    content.write("GenTextures/denim.png", content.png(3, 2, 7));
    eng::Resources res(content.path(), &types);
    eng::TexturePtr t = res.loadTexture("GenTextures/denim");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "denim");
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    // Row 0 is the top row of the file: pixel (2, 1) is (20, 10, 7, 255).
    const size_t at = (1 * 3 + 2) * 4;
    // A row is 3 pixels of 4 bytes, so pixel (2, 1) starts at byte (1 * 3 + 2) * 4 = 20 and ends
    // the 24-byte image. With the rows stored bottom first, pixel (2, 0) would be found there
    // instead.
    EXPECT_EQ(std::vector<uint8_t>(t->pixels().begin() + at, t->pixels().begin() + at + 4),
              (std::vector<uint8_t>{20, 10, 7, 255}));
    // The shared pointers are compared by address, so an equal copy decoded from the file again
    // would fail.
    EXPECT_EQ(res.loadTexture("GenTextures/denim"), t);
    EXPECT_EQ(res.loadTexture("GenTextures/none"), nullptr);
    EXPECT_TRUE(eng::Log::lines().empty());   // missing is not a fault here
}

TEST_F(ResourcesTest, DamagedTextureIsLoggedOnce) {
    // This file exists but cannot be decoded, and that is what makes it a logged fault; a missing
    // texture gives the same nullptr without a line.
    content.write("GenTextures/bad.png", "\x89PNG\r\n\x1a\nbroken");
    eng::Resources res(content.path(), &types);
    EXPECT_EQ(res.loadTexture("GenTextures/bad"), nullptr);
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("bad.png"), std::string::npos);
}

TEST_F(ResourcesTest, MaterialFile) {
    content.write("GenTextures/denim.png", content.png(2, 2, 1));
    content.write("SminkaTexture/lips.png", content.png(2, 2, 2));
    // "color" and "mainTexture" fill the material's main colour and texture, while "colors" and
    // "textures" hold further ones under their own property names.
    content.write("Materials/Jakna.mat.json",
                  R"({"shader": "Lit", "color": [1, 0.5, 0.25], "mainTexture": "GenTextures/denim",
                      "textureScale": [2, 3], "renderQueue": 3000,
                      "colors": {"_DecalColor": [0, 0, 1, 0.5]}, "textures": {"_DecalTex": "SminkaTexture/lips"}})");
    eng::Resources res(content.path(), &types);
    eng::MaterialPtr m = res.loadMaterial("Materials/Jakna");
    ASSERT_NE(m, nullptr);
    // The name is the last part of the path, without the .mat.json ending.
    EXPECT_EQ(m->name, "Jakna");
    EXPECT_EQ(m->shader, "Lit");
    // The file lists three numbers; the missing alpha becomes 1.
    EXPECT_EQ(m->color(), (eng::Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(m->getColor("_DecalColor"), (eng::Color{0, 0, 1, 0.5f}));
    // The material takes its textures from the same cache as loadTexture, so both ways lead to one
    // object.
    EXPECT_EQ(m->mainTexture(), res.loadTexture("GenTextures/denim"));
    EXPECT_EQ(m->getTexture("_DecalTex"), res.loadTexture("SminkaTexture/lips"));
    EXPECT_EQ(m->mainTextureScale, eng::Vec2(2, 3));
    EXPECT_EQ(m->renderQueue, 3000);
    EXPECT_EQ(res.loadMaterial("Materials/Jakna"), m);
    EXPECT_TRUE(eng::Log::lines().empty());
}

TEST_F(ResourcesTest, MaterialFaults) {
    // Two values are faulty, a text where a colour belongs and a colour of two numbers. The sound
    // renderQueue stands between them to show that reading goes on after a fault.
    content.write("M/bad.mat.json", R"({"color": "red", "renderQueue": 3000, "colors": {"_DecalColor": [1, 0]}})");
    content.write("M/notjson.mat.json", "{");
    content.write("M/list.mat.json", "[1]");
    content.write("M/missingTex.mat.json", R"({"mainTexture": "GenTextures/nowhere"})");
    eng::Resources res(content.path(), &types);
    // A bad value is logged naming the file, the material and the key; the rest is read.
    auto bad = res.loadMaterial("M/bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->color(), eng::Material("x").color());
    EXPECT_EQ(bad->renderQueue, 3000);
    ASSERT_EQ(eng::Log::lines().size(), 2u);
    const std::string file = (content.path() / "M/bad.mat.json").string();
    EXPECT_EQ(eng::Log::lines()[0], file + ": material bad: \"color\" is not [r, g, b] or [r, g, b, a]; default kept");
    // A fault inside a group names both the group and the key, so "_DecalColor" can be found in
    // the file.
    EXPECT_EQ(eng::Log::lines()[1],
              file + ": material bad: \"colors\": \"_DecalColor\" is not [r, g, b] or [r, g, b, a]; default kept");
    eng::Log::clear();
    // Text that is not a material file loads nothing.
    EXPECT_EQ(res.loadMaterial("M/notjson"), nullptr);
    EXPECT_EQ(res.loadMaterial("M/list"), nullptr);
    ASSERT_EQ(eng::Log::lines().size(), 2u);
    EXPECT_NE(eng::Log::lines()[0].find("notjson.mat.json: not JSON; no material"), std::string::npos);
    EXPECT_NE(eng::Log::lines()[1].find("list.mat.json: not a JSON object; no material"), std::string::npos);
    eng::Log::clear();
    auto m = res.loadMaterial("M/missingTex");
    ASSERT_NE(m, nullptr);   // usable, without the texture
    EXPECT_EQ(m->mainTexture(), nullptr);
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("nowhere"), std::string::npos);
    EXPECT_EQ(res.loadMaterial("M/absent"), nullptr);
}

TEST_F(ResourcesTest, UnloadUnusedDropsWhatNothingHolds) {
    content.write("T/a.png", content.png(1, 1, 1));
    content.write("T/b.png", content.png(1, 1, 2));
    content.write("T/c.png", content.png(1, 1, 3));
    content.write("M/m.mat.json", R"({"mainTexture": "T/c"})");
    eng::Resources res(content.path(), &types);
    // This strong pointer keeps T/a in use. Because it also keeps the address occupied, the
    // equality checked after the unload can only hold if the texture was never dropped and
    // reloaded.
    eng::TexturePtr kept = res.loadTexture("T/a");
    // The returned shared pointer dies with this statement. The weak one only watches, so T/b is
    // left with no holder outside res.
    std::weak_ptr<eng::Texture> b = res.loadTexture("T/b");
    (void)res.loadMaterial("M/m");   // holds T/c, and nothing holds it
    std::weak_ptr<eng::Texture> c = res.loadTexture("T/c");
    res.unloadUnused();
    EXPECT_EQ(res.loadTexture("T/a"), kept);
    EXPECT_TRUE(b.expired());
    EXPECT_TRUE(c.expired());   // the material went first, then its texture
    EXPECT_NE(res.loadTexture("T/b"), nullptr);   // and loads again
}

TEST_F(ResourcesTest, AsyncRequestsCompleteInALaterFrame) {
    content.write("T/a.png", content.png(2, 2, 1));
    eng::Resources res(content.path(), &types);
    auto tex = res.loadTextureAsync("T/a");
    auto missing = res.loadTextureAsync("T/none");
    auto prefab = res.loadPrefabAsync("FBX/none");
    EXPECT_FALSE(tex->isDone);
    // A request never completes in the first poll after it was made. Code that asks early in a
    // frame therefore sees the result one frame later, even if that same frame polls afterwards.
    res.poll();   // the frame that asked may poll after asking
    EXPECT_FALSE(tex->isDone);
    res.poll();
    ASSERT_TRUE(tex->isDone);
    EXPECT_EQ(tex->texture, res.loadTexture("T/a"));
    // A request for something absent also completes, with a null result, so a caller waiting on
    // isDone does not wait for ever.
    EXPECT_TRUE(missing->isDone);
    EXPECT_EQ(missing->texture, nullptr);
    EXPECT_TRUE(prefab->isDone);
    EXPECT_EQ(prefab->prefab, nullptr);
    // T/a is already in the cache by now, yet the request still needs two polls; the timing does
    // not depend on what was loaded before.
    auto late = res.loadTextureAsync("T/a");
    res.poll();
    EXPECT_FALSE(late->isDone);
    res.poll();
    EXPECT_TRUE(late->isDone);
}

TEST_F(ResourcesTest, JsonPrefabWithOneRoot) {
    content.write("Prefabs/Tile.json",
                  R"({"objects": [{"name": "Tile", "position": [1, 2, 3], "children": [{"name": "Cena"}]}]})");
    // With a single entry in "objects" that object is the prefab itself. With two, a new root
    // named after the file holds both, so Two gets the children A and B.
    content.write("Prefabs/Two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    eng::Resources res(content.path(), &types);
    const eng::GameObject* tile = res.loadPrefab("Prefabs/Tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->name(), "Tile");
    EXPECT_EQ(tile->localPosition(), eng::Vec3(1, 2, 3));
    ASSERT_NE(tile->find("Cena"), nullptr);
    EXPECT_EQ(res.loadPrefab("Prefabs/Tile"), tile);
    const eng::GameObject* two = res.loadPrefab("Prefabs/Two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->name(), "Two");
    EXPECT_EQ(two->childCount(), 2);
    EXPECT_TRUE(eng::Log::lines().empty());

    eng::Scene world;
    eng::GameObject& copy = world.instantiate(*tile);
    // Only the first four letters are compared, which leaves room for an ending added to the
    // copy's name.
    EXPECT_EQ(copy.name().substr(0, 4), "Tile");
    EXPECT_NE(copy.find("Cena"), nullptr);
}

// A prefab that includes itself, directly or through another: one line names
// the file where the loop closes, and the prefab loads without that copy.
TEST_F(ResourcesTest, PrefabThatIncludesItselfIsNamedByTheFile) {
    content.write("Prefabs/Loop.json",
                  R"({"name": "Loop", "children": [{"name": "Inner", "prefab": "Prefabs/../Prefabs/Loop"}, {"name": "Kept"}]})");
    content.write("Prefabs/A.json", R"({"name": "A", "children": [{"name": "ToB", "prefab": "Prefabs/B"}]})");
    content.write("Prefabs/B.json", R"({"name": "B", "children": [{"name": "ToA", "prefab": "Prefabs/A"}]})");
    eng::Resources res(content.path(), &types);
    // The scene reader calls this for every "prefab" key, so loadPrefab is entered again while an
    // outer prefab is still being read. That nesting is what lets a loop be noticed.
    types.setPrefabLoader([&](std::string_view path) { return res.loadPrefab(path); });
    struct Case {
        const char* prefab;
        const char* file;   // where the loop closes
        const char* line;
        const char* kept;   // the child that stays
    };
    // Loop names itself by a longer spelling of its path, which must be recognised as the same
    // prefab although the log repeats it as written. Loading A reads B, and B asks for A while A
    // is unfinished, so the line names B.json. Only the closing object is dropped: Loop keeps
    // Kept, and A keeps ToB.
    for (const Case& c : {Case{"Prefabs/Loop", "Prefabs/Loop.json", "object Inner: prefab Prefabs/../Prefabs/Loop", "Kept"},
                          Case{"Prefabs/A", "Prefabs/B.json", "object ToA: prefab Prefabs/A", "ToB"}}) {
        eng::Log::clear();
        const eng::GameObject* prefab = res.loadPrefab(c.prefab);
        ASSERT_NE(prefab, nullptr) << c.prefab;
        EXPECT_EQ(prefab->childCount(), 1) << c.prefab;
        EXPECT_NE(prefab->find(c.kept), nullptr) << c.prefab;
        const std::string file = (content.path() / c.file).string();
        EXPECT_EQ(eng::Log::lines(), std::vector<std::string>{file + ": " + c.line + " includes itself; skipped"});
    }
}

TEST_F(ResourcesTest, JsonPrefabLoadsTheClipFilesItNames) {
    // The registry starts without the Animation type; unregistered, the component would be skipped
    // as unknown.
    eng::registerAnimComponents(types);
    content.write("Anim/pop.json", R"({"name": "pop", "curves": [{"property": "position.x", "keys": [[0, 0], [1, 2]]}]})");
    content.write("Prefabs/Panel.json",
                  R"({"objects": [{"name": "Panel", "components": [{"type": "Animation", "clips": ["Anim/pop"]}]}]})");
    eng::Resources res(content.path(), &types);
    const eng::GameObject* panel = res.loadPrefab("Prefabs/Panel");
    ASSERT_NE(panel, nullptr);
    auto* anim = panel->getComponent<eng::Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->state("pop"), nullptr);
    // Keys are [time, value], so the last key [1, 2] gives a length of 1 second, not 2.
    EXPECT_FLOAT_EQ(anim->state("pop")->length(), 1.0f);
    EXPECT_TRUE(eng::Log::lines().empty());
}

}  // namespace
