/*
 * Builds small glTF documents in memory, loads them through eng::Resources::loadPrefab and checks
 * the objects, meshes, materials, clips and log lines that come out. The builders return JSON,
 * which some tests damage or extend before writing it to the fixture's folder; a Resources made on
 * that folder then loads it by a path without extension. The log is shared by the whole process,
 * so the fixture clears it before each test, and tests that count lines after several loads clear
 * it in between.
 */
#include <gtest/gtest.h>

#include <functional>

#include <tiny_gltf.h>

#include "content_folder.hpp"
#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/resources/png.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"

namespace {

using eng::Json;

// A jacket: two root nodes, one mesh of two primitives shared by two nodes,
// two materials (one with an external texture), an animation.
Json jacketGltf() {
    // The order of the add calls fixes the accessor numbers: the quad takes 0 to 3, the triangle 4
    // and 5, the animation 6 to 8. DamagedFilesAreLoggedAndGiveNothing edits accessor 3 by number,
    // so a call put in before quadIdx would make it damage something else.
    testres::GltfBuffer buf;
    const int quadPos = buf.addFloats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, "VEC3", 4);
    const int quadNrm = buf.addFloats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 4);
    const int quadUv = buf.addFloats({0, 0, 1, 0, 1, 1, 0, 1}, "VEC2", 4);
    const int quadIdx = buf.addIndices16({0, 1, 2, 0, 2, 3});
    const int triPos = buf.addFloats({0, 0, 0, 2, 0, 0, 0, 2, 0}, "VEC3", 3);
    // Three byte indices leave the buffer at an odd length, so the float times that follow also
    // depend on the padding in GltfBuffer::add.
    const int triIdx = buf.addIndices8({0, 1, 2});
    const int times = buf.addFloats({0, 2}, "SCALAR", 2);
    // Two keys of x, y, z at 0 and 2 seconds: y goes from 1 to 3, the other axes stay at 0.
    const int moves = buf.addFloats({0, 1, 0, 0, 3, 0}, "VEC3", 2);
    // Quaternions in x, y, z, w order: no turn, then 90 degrees about y, as sin 45° = cos 45° =
    // 0.7071068.
    const int turns = buf.addFloats({0, 0, 0, 1, 0, 0.7071068f, 0, 0.7071068f}, "VEC4", 2);
    Json doc = {{"asset", {{"version", "2.0"}}}, {"scene", 0}};
    // Nodes 0 and 2 are both roots, which makes the loader put an extra object above them. Node 1
    // is reached only as a child of node 0.
    doc["scenes"] = {{{"nodes", {0, 2}}}};
    // Node 0 gives its transform in parts and node 1 as a matrix, to cover both forms. The matrix
    // is stored column by column, so its last four numbers hold the translation (5, 6, 7) and the
    // 2 scales y. Node 2 has no name, to show the fallback.
    doc["nodes"] = {
        {{"name", "GEO_Jakna01"}, {"mesh", 0}, {"children", {1}}, {"translation", {1, 2, 3}},
         {"rotation", {0, 0.7071068, 0, 0.7071068}}, {"scale", {2, 2, 2}}},
        {{"name", "Pocket"}, {"mesh", 0}, {"matrix", {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}}},
        {{"children", Json::array()}}};
    doc["meshes"] = {{{"name", "Jakna"}, {"primitives", {
        {{"attributes", {{"POSITION", quadPos}, {"NORMAL", quadNrm}, {"TEXCOORD_0", quadUv}}}, {"indices", quadIdx}, {"material", 0}},
        {{"attributes", {{"POSITION", triPos}}}, {"indices", triIdx}, {"material", 1}}}}}};
    doc["materials"] = {
        {{"name", "Cloth"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0.5, 0.25, 1}}, {"baseColorTexture", {{"index", 0}}}}}},
        {{"name", "Plain"}}};
    doc["textures"] = {{{"source", 0}}};
    // The path is relative to the glTF file: from FBX/ it leads to GenTextures/denim.png in the
    // content folder.
    doc["images"] = {{{"uri", "../GenTextures/denim.png"}}};
    // The first sampler names no interpolation, which in glTF means linear; the second asks for
    // steps. The channels cross over: sampler 0 moves node 1, sampler 1 turns node 0.
    doc["animations"] = {{{"name", "Wave"}, {"extras", {{"wrap", "loop"}}},
        {"samplers", {{{"input", times}, {"output", moves}}, {{"input", times}, {"output", turns}, {"interpolation", "STEP"}}}},
        {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}},
                      {{"sampler", 1}, {"target", {{"node", 0}, {"path", "rotation"}}}}}}}};
    buf.finish(doc);
    return doc;
}

// A bag: one root node with a mesh, an embedded PNG texture, one primitive without material.
Json bagGltf(const std::string& pngBytes) {
    testres::GltfBuffer buf;
    // This is accessor 0, and both primitives use it. A test that damages it therefore leaves the
    // mesh with no readable primitive at all.
    const int pos = buf.addFloats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    Json doc = {{"asset", {{"version", "2.0"}}}};
    doc["scenes"] = {{{"nodes", {0}}}};
    doc["nodes"] = {{{"name", "BagNode"}, {"mesh", 0}, {"translation", {0, 1, 0}}}};
    doc["meshes"] = {{{"primitives", {{{"attributes", {{"POSITION", pos}}}, {"material", 0}},
                                      {{"attributes", {{"POSITION", pos}}}}}}}};
    doc["materials"] = {{{"name", "Leather"}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
    doc["textures"] = {{{"source", 0}}};
    doc["images"] = {{{"name", "leather"}, {"uri", "data:image/png;base64," +
                       testres::base64(std::vector<uint8_t>(pngBytes.begin(), pngBytes.end()))}}};
    buf.finish(doc);
    return doc;
}

// Gives each test its own empty content folder and component types, both of which outlive the
// Resources a test makes in its body. Echo is off while a test runs, since many of them provoke
// log lines on purpose, and comes back on afterwards even when an assertion ends the test early.
class GltfTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        eng::Log::clear();
    }
    void TearDown() override { eng::Log::setEcho(true); }
    testres::ContentFolder content;
    eng::ComponentTypes types;
};

TEST_F(GltfTest, NodesBecomeObjectsUnderARootNamedAfterTheFile) {
    content.write("FBX/2_GEO_Jakna01.gltf", jacketGltf().dump());
    content.write("GenTextures/denim.png", content.png(2, 2, 9));
    eng::Resources res(content.path(), &types);
    const eng::GameObject* root = res.loadPrefab("FBX/2_GEO_Jakna01");
    ASSERT_NE(root, nullptr);
    // The message reads lines()[0] only when the check fails, and then there is a first line.
    EXPECT_TRUE(eng::Log::lines().empty()) << eng::Log::lines()[0];
    EXPECT_EQ(root->name(), "2_GEO_Jakna01");
    // The extra root has no node behind it, so it must not move its children.
    EXPECT_EQ(root->localPosition(), eng::Vec3(0));
    ASSERT_EQ(root->childCount(), 2);
    // A node without a name is called after its index in the file, not its place among the
    // children: it is the second child, but node 2.
    EXPECT_EQ(root->child(1)->name(), "node2");
    const eng::GameObject* jacket = root->find("GEO_Jakna01");
    ASSERT_NE(jacket, nullptr);
    EXPECT_EQ(jacket->localPosition(), eng::Vec3(1, 2, 3));
    EXPECT_NEAR(jacket->localRotation().y, 0.7071068f, 1e-6);
    EXPECT_NEAR(jacket->localRotation().w, 0.7071068f, 1e-6);
    EXPECT_EQ(jacket->localScale(), eng::Vec3(2));
    const eng::GameObject* pocket = root->find("GEO_Jakna01/Pocket");
    ASSERT_NE(pocket, nullptr);
    EXPECT_EQ(pocket->localPosition(), eng::Vec3(5, 6, 7));   // from the matrix
    EXPECT_NEAR(pocket->localScale().y, 2.0f, 1e-6);
    EXPECT_NEAR(pocket->localRotation().w, 1.0f, 1e-6);
    // A second load gives the very same object, not an equal one.
    EXPECT_EQ(res.loadPrefab("FBX/2_GEO_Jakna01"), root);
}

TEST_F(GltfTest, MeshesAndMaterials) {
    content.write("FBX/2_GEO_Jakna01.gltf", jacketGltf().dump());
    content.write("GenTextures/denim.png", content.png(2, 2, 9));
    eng::Resources res(content.path(), &types);
    const eng::GameObject* root = res.loadPrefab("FBX/2_GEO_Jakna01");
    ASSERT_NE(root, nullptr);
    auto* r = root->find("GEO_Jakna01")->getComponent<eng::MeshRenderer>();
    auto* r2 = root->find("GEO_Jakna01/Pocket")->getComponent<eng::MeshRenderer>();
    ASSERT_TRUE(r && r2);
    ASSERT_NE(r->mesh, nullptr);
    EXPECT_EQ(r->mesh, r2->mesh);   // one glTF mesh, one Mesh
    const eng::Mesh& m = *r->mesh;
    ASSERT_EQ(m.submeshes.size(), 2u);
    // Four quad vertices and three triangle vertices. The triangle has no texture coordinates, yet
    // uvs must be as long as positions, so its entries are filled in.
    EXPECT_EQ(m.positions.size(), 7u);
    EXPECT_EQ(m.normals.size(), 7u);
    EXPECT_EQ(m.uvs.size(), 7u);
    EXPECT_EQ(m.submeshes[0], (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m.submeshes[1], (std::vector<uint32_t>{4, 5, 6}));   // byte indices, after the quad
    EXPECT_EQ(m.uvs[2], eng::Vec2(1, 1));
    EXPECT_EQ(m.normals[5], eng::Vec3(0, 0, 1));   // computed for the primitive that had none
    // The box covers both primitives: the quad reaches (1, 1, 0), the triangle (2, 0, 0) and (0,
    // 2, 0).
    EXPECT_EQ(m.boundsMax, eng::Vec3(2, 2, 0));
    EXPECT_EQ(m.triangleCount(), 3);

    ASSERT_EQ(r->sharedMaterials().size(), 2u);
    const eng::MaterialPtr cloth = r->sharedMaterial(0);
    EXPECT_EQ(cloth->name, "Cloth");
    EXPECT_EQ(cloth->shader, "Lit");
    EXPECT_EQ(cloth->color(), (eng::Color{1, 0.5f, 0.25f, 1}));
    // The same pointer comes back only if the material's relative path and this name without
    // extension end at one cache entry.
    EXPECT_EQ(cloth->mainTexture(), res.loadTexture("GenTextures/denim"));   // through the texture cache
    EXPECT_EQ(r->sharedMaterial(1)->name, "Plain");
    EXPECT_EQ(r->sharedMaterial(1)->mainTexture(), nullptr);
    EXPECT_EQ(r2->sharedMaterial(0), cloth);   // shared
}

// Primitives naming the same vertex lists (a head's skin, brows and eyes)
// keep one copy of the vertices; a primitive without normals keeps its own,
// as its normals come from its own faces.
TEST_F(GltfTest, PrimitivesOverTheSameVerticesShareThem) {
    Json doc = jacketGltf();
    Json& prims = doc["meshes"][0]["primitives"];
    Json sameQuad = prims[0];
    // A different material must not stop the vertices from being shared.
    sameQuad["material"] = 1;
    Json sameTri = prims[1];
    // The mesh now lists quad, triangle, quad, triangle. With the quad stored once, the vertices
    // are 0 to 3 for it, 4 to 6 for the first triangle and 7 to 9 for the second.
    prims.push_back(sameQuad);
    prims.push_back(sameTri);
    content.write("FBX/2_GEO_Jakna01.gltf", doc.dump());
    content.write("GenTextures/denim.png", content.png(2, 2, 9));
    eng::Resources res(content.path(), &types);
    const eng::GameObject* root = res.loadPrefab("FBX/2_GEO_Jakna01");
    ASSERT_NE(root, nullptr);
    const eng::Mesh& m = *root->find("GEO_Jakna01")->getComponent<eng::MeshRenderer>()->mesh;
    ASSERT_EQ(m.submeshes.size(), 4u);
    EXPECT_EQ(m.positions.size(), 10u);   // the quad once, the triangle twice
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    // Shared vertices mean equal indices too: the second quad points back at 0 to 3.
    EXPECT_EQ(m.submeshes[2], m.submeshes[0]);
    EXPECT_EQ(m.submeshes[3], (std::vector<uint32_t>{7, 8, 9}));
    EXPECT_EQ(m.triangleCount(), 6);
}

TEST_F(GltfTest, AnimationsBecomeClipsOnTheRoot) {
    content.write("FBX/2_GEO_Jakna01.gltf", jacketGltf().dump());
    eng::Resources res(content.path(), &types);
    const eng::GameObject* root = res.loadPrefab("FBX/2_GEO_Jakna01");
    ASSERT_NE(root, nullptr);
    auto* anim = root->getComponent<eng::Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->defaultClip, "Wave");
    const eng::AnimationState* s = anim->state("Wave");
    ASSERT_NE(s, nullptr);
    const eng::AnimationClip& clip = s->clip();
    EXPECT_EQ(clip.wrap, eng::WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip.length, 2.0f);
    // One curve per component: three for the position and four for the rotation.
    ASSERT_EQ(clip.curves.size(), 7u);
    const eng::AnimationCurve* y = nullptr;
    const eng::AnimationCurve* rw = nullptr;
    for (const auto& c : clip.curves) {
        if (c.property == "position.y") y = &c;
        if (c.property == "rotation.w") rw = &c;
    }
    ASSERT_TRUE(y && rw);
    // Paths start below the object that holds the Animation, so the root's own name is not in
    // them.
    EXPECT_EQ(y->path, "GEO_Jakna01/Pocket");
    // Halfway between the keys 1 at 0 s and 3 at 2 s, linear interpolation gives 2.
    EXPECT_FLOAT_EQ(y->evaluate(1.0f), 2.0f);
    EXPECT_EQ(rw->path, "GEO_Jakna01");
    EXPECT_EQ(rw->interpolation, eng::Interpolation::Step);
}

TEST_F(GltfTest, ASingleRootNodeIsTheRootWithEmbeddedTexture) {
    content.write("FBX/torba09.gltf", bagGltf(content.png(2, 1, 5)).dump());
    eng::Resources res(content.path(), &types);
    const eng::GameObject* root = res.loadPrefab("FBX/torba09");
    ASSERT_NE(root, nullptr);
    // With one root node no extra object is made: the node itself is the root. It takes the file's
    // name in place of "BagNode" but keeps its own translation.
    EXPECT_EQ(root->name(), "torba09");
    EXPECT_EQ(root->localPosition(), eng::Vec3(0, 1, 0));
    EXPECT_EQ(root->childCount(), 0);
    auto* r = root->getComponent<eng::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->sharedMaterials().size(), 2u);
    const eng::TexturePtr tex = r->sharedMaterial(0)->mainTexture();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 2);
    // Byte 2 is the blue of the first pixel, where ContentFolder::png puts the seed.
    EXPECT_EQ(tex->pixels()[2], 5);
    // The second primitive names no material and gets a white default, so the material list stays
    // as long as the submesh list.
    EXPECT_EQ(r->sharedMaterial(1)->name, "Default");
    EXPECT_EQ(r->sharedMaterial(1)->color(), (eng::Color{1, 1, 1, 1}));
    EXPECT_EQ(root->getComponent<eng::Animation>(), nullptr);

    // An instance is a new object but points at the prefab's mesh and materials instead of copying
    // them.
    eng::Scene world;
    eng::GameObject& copy = world.instantiate(*root);
    auto* cr = copy.getComponent<eng::MeshRenderer>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->mesh, r->mesh);
    EXPECT_EQ(cr->sharedMaterial(0), r->sharedMaterial(0));
}

TEST_F(GltfTest, BinaryGlb) {
    tinygltf::Model model;
    tinygltf::TinyGLTF io;
    std::string err, warn;
    const std::string text = bagGltf(content.png(1, 1, 3)).dump();
    ASSERT_TRUE(io.LoadASCIIFromString(&model, &err, &warn, text.c_str(), unsigned(text.size()), "")) << err;
    // TinyGLTF writes the file itself, past ContentFolder::write, so this empty file is there to
    // have the FBX directory made.
    content.write("FBX/.keep", "");
    // The flags embed images and buffers, turn pretty printing off and choose the binary form.
    ASSERT_TRUE(io.WriteGltfSceneToFile(&model, (content.path() / "FBX/bag.glb").string(), true, true, false, true));
    eng::Resources res(content.path(), &types);
    const eng::GameObject* root = res.loadPrefab("FBX/bag");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "bag");
    ASSERT_NE(root->getComponent<eng::MeshRenderer>(), nullptr);
    // Both primitives read the same three positions, but neither has normals, so each keeps its
    // own copy: 2 × 3 = 6.
    EXPECT_EQ(root->getComponent<eng::MeshRenderer>()->mesh->positions.size(), 6u);
}

TEST_F(GltfTest, DamagedFilesAreLoggedAndGiveNothing) {
    content.write("FBX/broken.gltf", "{not json");
    Json bad = bagGltf(content.png(1, 1, 3));
    // The buffer holds 3 positions of 12 bytes, 36 in all; 1000 would need 12000.
    bad["accessors"][0]["count"] = 1000;   // runs past its buffer
    content.write("FBX/overrun.gltf", bad.dump());
    Json badIndex = jacketGltf();
    // Six 16-bit indices fill a view of 12 bytes, and a seventh would end at byte 14. The whole
    // buffer is longer than that, so only a check against the view notices.
    badIndex["accessors"][3]["count"] = 7;   // the quad's indices run past their view
    content.write("FBX/badindex.gltf", badIndex.dump());
    eng::Resources res(content.path(), &types);
    EXPECT_EQ(res.loadPrefab("FBX/broken"), nullptr);
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("broken.gltf"), std::string::npos);

    eng::Log::clear();
    const eng::GameObject* overrun = res.loadPrefab("FBX/overrun");
    ASSERT_NE(overrun, nullptr);   // the object stays, without the mesh it could not read
    EXPECT_EQ(overrun->getComponent<eng::MeshRenderer>(), nullptr);
    // Both primitives use the damaged accessor, yet one line is expected.
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("outside its buffer"), std::string::npos);

    eng::Log::clear();
    const eng::GameObject* partly = res.loadPrefab("FBX/badindex");
    ASSERT_NE(partly, nullptr);
    auto* r = partly->find("GEO_Jakna01")->getComponent<eng::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh->submeshes.size(), 1u);   // the sound primitive stays
    // The quad and its "Cloth" go together: if only the submesh were dropped, the triangle would
    // be drawn with the wrong material.
    EXPECT_EQ(r->sharedMaterial(0)->name, "Plain");
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("skipped"), std::string::npos);
    EXPECT_EQ(res.loadPrefab("FBX/missing"), nullptr);
}

TEST_F(GltfTest, AHugeAccessorCountIsOutsideItsBufferNotAnOverflow) {
    // 12-byte elements: 12 × (2^62) wraps to 0 in 64 bits, so a product check
    // would see a single element.
    Json bad = bagGltf(content.png(1, 1, 3));
    // The + 1 makes the wrapped product 12 bytes, one element, which would fit the 36-byte view.
    // The cast matters as well, since shifting a plain int by 62 is undefined.
    bad["accessors"][0]["count"] = (uint64_t(1) << 62) + 1;
    content.write("FBX/huge.gltf", bad.dump());
    eng::Resources res(content.path(), &types);
    const eng::GameObject* huge = res.loadPrefab("FBX/huge");
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->getComponent<eng::MeshRenderer>(), nullptr);
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("outside its buffer"), std::string::npos);
}

}  // namespace

namespace {

// A chain of `depth` nodes, each the only child of the one before.
Json chainGltf(int depth) {
    Json doc = {{"asset", {{"version", "2.0"}}}};
    doc["scenes"] = {{{"nodes", {0}}}};
    Json nodes = Json::array();
    for (int i = 0; i < depth; ++i) {
        Json n = {{"name", "n" + std::to_string(i)}};
        // Links are indices into a flat list, so the JSON text itself stays shallow however deep
        // the chain. A depth of 3 gives n0 → n1 → n2, and the last node has no "children".
        if (i + 1 < depth) n["children"] = {i + 1};
        nodes.push_back(std::move(n));
    }
    doc["nodes"] = std::move(nodes);
    return doc;
}

}  // namespace

// A deep chain is refused before any object is made (building it would
// overflow the stack), with one line naming the file and the limit.
TEST_F(GltfTest, NodesNestedPastTheLimitAreAnError) {
    content.write("FBX/deep.gltf", chainGltf(50000).dump());
    // 256 and 257 stand on either side of the limit, so an off-by-one in the check fails one of
    // them.
    content.write("FBX/limit.gltf", chainGltf(256).dump());
    content.write("FBX/past.gltf", chainGltf(257).dump());
    eng::Resources res(content.path(), &types);
    EXPECT_EQ(res.loadPrefab("FBX/deep"), nullptr);
    // Counted before the next load, as past.gltf is refused too and may add to the log.
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("deep.gltf"), std::string::npos) << eng::Log::lines()[0];
    EXPECT_NE(eng::Log::lines()[0].find("nodes nested deeper than 256 levels"), std::string::npos);
    EXPECT_EQ(res.loadPrefab("FBX/past"), nullptr);
    const eng::GameObject* limit = res.loadPrefab("FBX/limit");
    ASSERT_NE(limit, nullptr);
    // The single root n0 is the prefab itself, so the path begins at n1.
    EXPECT_NE(limit->find("n1/n2/n3"), nullptr);
}

TEST_F(GltfTest, MaterialTextureAndImageIndicesOutsideTheFileAreSaid) {
    struct Case { const char* name; std::function<void(Json&)> change; const char* says; };
    // Each case breaks one link of the chain from primitive to material to texture to image. The
    // bag has one of each, so index 0 is the only valid one.
    const Case cases[] = {
        {"material", [](Json& d) { d["meshes"][0]["primitives"][0]["material"] = 7; }, "material 7 does not exist"},
        {"texture", [](Json& d) { d["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 5; },
         "texture 5 does not exist"},
        {"image", [](Json& d) { d["textures"][0]["source"] = 3; }, "names image 3, which does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json doc = bagGltf(content.png(1, 1, 3));
        c.change(doc);
        content.write(std::string("FBX/") + c.name + ".gltf", doc.dump());
        eng::Resources res(content.path(), &types);
        // Cleared for each case, so a line left by the one before cannot satisfy the search.
        eng::Log::clear();
        const eng::GameObject* bag = res.loadPrefab(std::string("FBX/") + c.name);
        // A bad reference costs the look, not the object: the prefab still loads.
        ASSERT_NE(bag, nullptr);
        // The lines are joined because the test fixes what is said, not how many lines say it.
        std::string all;
        for (const auto& line : eng::Log::lines()) all += line + "\n";
        EXPECT_NE(all.find(c.says), std::string::npos) << all;
        EXPECT_NE(all.find(std::string(c.name) + ".gltf"), std::string::npos) << all;
    }
}
