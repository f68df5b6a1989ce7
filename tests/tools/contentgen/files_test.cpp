// The files contentgen writes: models read back through tinygltf, sounds,
// the catalog reader and the copy of the text content.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include "tools/contentgen/copy_text.hpp"
#include "tools/contentgen/models.hpp"
#include "tools/contentgen/sounds.hpp"
#include "tools/contentgen/thumbnails.hpp"

namespace cg {
namespace {

namespace fs = std::filesystem;

// A scratch directory that lives as long as the object. The process id keeps test programs running
// side by side apart, and the counter keeps apart two directories in one process, as the copy test
// needs for its source and its output.
class TempDir {
public:
    TempDir() : path_(fs::temp_directory_path() / ("contentgen_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
        // Process ids come round again, so a directory left by a run that was cut short could have
        // this name; its files must not be mistaken for fresh output.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

// Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns a model. After a failed read the caller still gets a model, with the
// loader's error in the test log.
tinygltf::Model load(const fs::path& file) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    EXPECT_TRUE(loader.LoadBinaryFromFile(&m, &err, &warn, file.string())) << err;
    return m;
}

// The reference points into the model, which must outlive it; the model needs a scene with at
// least one node.
const tinygltf::Node& root(const tinygltf::Model& m) { return m.nodes[size_t(m.scenes[0].nodes[0])]; }

// Names come in the order of the node's children, so comparing the result with a list checks the
// order too.
std::vector<std::string> childNames(const tinygltf::Model& m, const tinygltf::Node& n) {
    std::vector<std::string> out;
    for (int c : n.children) out.push_back(m.nodes[size_t(c)].name);
    return out;
}

TEST(Files, GarmentModelsFollowTheNamingRules) {
    TempDir dir;
    Body body;
    const IdleMotion idle;
    const nlohmann::json params = {{"holders", {{"HolderTorbicaRuka", {{"position", {-0.2, 0.8, 0.0}}}}}}};
    // The children are the exact names expected below the root, and rootMesh says whether the root
    // carries the mesh itself. A top or a pair of shoes has a root with the full model name and
    // meshes below it named without the layer number, shoes split into _L and _R; a bag is a
    // single node.
    struct Case { nlohmann::json model; std::vector<std::string> children; bool rootMesh; };
    const std::vector<Case> cases = {
        {{{"name", "1_GEO_Odeca_Majica01"}, {"kind", "top"}, {"shape", {{"sleeve", 0.26}}}}, {"GEO_Odeca_Majica01"}, false},
        {{{"name", "5_GEO_Cipele01"}, {"kind", "shoes"}, {"shape", {{"style", "pump"}}}}, {"GEO_Cipele01_L", "GEO_Cipele01_R"}, false},
        {{{"name", "4_GEO_Torba01"}, {"kind", "bag"}, {"shape", {{"style", "tote"}}}}, {}, true}};
    for (const auto& c : cases) {
        const std::string name = c.model["name"];
        std::string error;
        ASSERT_TRUE(writeGarmentModel(name, buildGarment(body, c.model, params), idle, dir.path().string(), error)) << error;
        const tinygltf::Model m = load(dir.path() / (name + ".glb"));
        ASSERT_EQ(m.scenes[0].nodes.size(), 1u);
        EXPECT_EQ(root(m).name, name);
        EXPECT_EQ(childNames(m, root(m)), c.children) << name;
        EXPECT_EQ(root(m).mesh >= 0, c.rootMesh) << name;
        for (int ch : root(m).children) EXPECT_GE(m.nodes[size_t(ch)].mesh, 0) << name;
        // Worn garments play the looping idle clip; bags hang from a holder that sways.
        EXPECT_EQ(m.animations.size(), c.rootMesh ? 0u : 1u) << name;
        if (!m.animations.empty()) {
            EXPECT_EQ(m.animations[0].name, "Idle");
            EXPECT_EQ(m.animations[0].extras.Get("wrap").Get<std::string>(), "loop");
        }
    }
}

TEST(Files, BodyModelHasThePartsTheHoldersAndFiveHeadMaterials) {
    TempDir dir;
    ModelSet set;
    Body body;
    set.bodyParts = body.buildParts();
    // Empty parameters are enough here: the pedestal, the body file and both holders must come out
    // without any settings.
    set.pedestal = buildPedestal(nlohmann::json::object());
    std::string error;
    ASSERT_TRUE(writeBodyModels(set, nlohmann::json::object(), IdleMotion(), dir.path().string(), error)) << error;
    const tinygltf::Model m = load(dir.path() / "Devojka_Telo.glb");
    const auto names = childNames(m, root(m));
    for (const auto& part : bodyPartNames()) EXPECT_NE(std::find(names.begin(), names.end(), part), names.end()) << part;
    for (const char* h : {"HolderTorbicaRame", "HolderTorbicaRuka"}) EXPECT_NE(std::find(names.begin(), names.end(), h), names.end()) << h;
    for (int c : root(m).children) {
        const auto& n = m.nodes[size_t(c)];
        if (n.name == "Glava") {
            // Has to stop the test on failure, because the next line reads the fifth primitive.
            ASSERT_EQ(m.meshes[size_t(n.mesh)].primitives.size(), 5u);
            EXPECT_EQ(m.materials[size_t(m.meshes[size_t(n.mesh)].primitives[4].material)].name, "Oci");
        }
        if (n.name == "Grudi_Gore") {
            EXPECT_EQ(m.materials[size_t(m.meshes[size_t(n.mesh)].primitives[0].material)].name, "Koza_Telo");
        }
    }
    ASSERT_EQ(m.animations.size(), 1u);
    EXPECT_EQ(m.animations[0].channels.size() >= 47u, true);
    EXPECT_TRUE(fs::exists(dir.path() / "Postolje.glb"));
}

// A holder sits away from her feet: turning it in place would let the bag
// slip out of her hand, so the clip also carries it along her sway.
TEST(Files, TheBodyClipMovesEachHolderWithHerSway) {
    // The clip is made for one body part and one holder with a made-up rest position, so no file
    // is needed. The holder's position keys must equal its rest position turned about the origin
    // by its own rotation keys.
    const IdleMotion idle;
    const glm::vec3 rest(-0.26f, 0.92f, 0.21f);
    const nlohmann::json clip = bodyIdleClip(idle, {"Glava"}, {{"HolderTorbicaRuka", rest}});
    // The holder's curves by property name; in each key the value stands at index 1.
    std::map<std::string, nlohmann::json> keys;
    for (const auto& c : clip["curves"])
        if (c.value("path", "") == "HolderTorbicaRuka") keys[c["property"].get<std::string>()] = c["keys"];
    // Checked before use, since operator[] on the map would quietly add an empty entry for a
    // missing curve.
    for (const char* p : {"euler.x", "euler.z", "position.x", "position.y", "position.z"}) ASSERT_TRUE(keys.count(p)) << p;
    // The farthest the holder gets from rest. Without it a clip that stands still would pass, as
    // no turn and no shift agree with each other.
    float moved = 0;
    for (int k = 0; k < idle.keys; ++k) {
        // The engine turns by Z first, then X.
        const glm::quat q = glm::angleAxis(glm::radians(keys["euler.x"][k][1].get<float>()), glm::vec3(1, 0, 0)) *
                            glm::angleAxis(glm::radians(keys["euler.z"][k][1].get<float>()), glm::vec3(0, 0, 1));
        // The origin is at her feet, so the turn swings the holder along an arc. A tilt of 1
        // degree about Z moves a point 0.92 up by about 0.92 * sin(1 degree) = 0.016 sideways,
        // more than the 0.01 asked for below.
        const glm::vec3 want = q * rest;
        const glm::vec3 got(keys["position.x"][k][1].get<float>(), keys["position.y"][k][1].get<float>(),
                            keys["position.z"][k][1].get<float>());
        EXPECT_LT(glm::length(got - want), 1e-3f) << "key " << k;
        moved = std::max(moved, glm::length(got - rest));
    }
    EXPECT_GT(moved, 0.01f);   // the sway is large enough to matter
}

TEST(Files, SoundsAreShortMonoClips) {
    TempDir dir;
    for (const char* n : {"SoundClick", "SoundShutter", "SoundStars", "SoundBuy", "SoundPopout", "SoundPoeni"}) {
        const auto s = synthesise(n, 22050);
        ASSERT_FALSE(s.empty()) << n;
        // At 22050 samples a second this means shorter than one second.
        EXPECT_LT(s.size(), 22050u) << n;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        // The peak must be loud enough to hear but stay within 1, the full scale of a sample.
        EXPECT_GT(peak, 0.5f) << n;
        EXPECT_LE(peak, 1.f) << n;
        const fs::path p = dir.path() / (std::string(n) + ".wav");
        ASSERT_TRUE(writeWav(s, 22050, p.string()));
        // A plain WAV header takes 44 bytes and a 16-bit mono sample two, so 1000 samples make a
        // file of 2044 bytes.
        EXPECT_EQ(fs::file_size(p), 44 + 2 * s.size());
    }
    // An unknown name gives an empty clip, which is how a caller can tell it from a real sound.
    EXPECT_TRUE(synthesise("SoundNone", 22050).empty());
}

TEST(Files, CatalogReaderTakesThumbnailsAndRejectsAnItemWithout) {
    TempDir dir;
    const fs::path p = dir.path() / "c.xml";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the reader opens it. The hideitem entry must not be counted as an item.
    std::ofstream(p) << R"(<root><category name="Tops"><hideitem name="x_3"/>
        <item name="a" layerIndex="1" texture="stripes" model="1_GEO_Odeca_Majica01" thumbnail="Thumb_A.png"
              red="0.5" green="0.25" blue="1" scaleTiling="3"/></category></root>)";
    std::vector<CatalogItem> items;
    std::string error;
    ASSERT_TRUE(readCatalog(p.string(), items, error)) << error;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].thumbnail, "Thumb_A.png");
    EXPECT_EQ(items[0].tiling, 3);
    EXPECT_FLOAT_EQ(items[0].color.g, 0.25f);
    EXPECT_EQ(thumbnailResource(items[0].thumbnail), "Thumb_A");

    // Opening the file again empties it first, so the reader sees just the item without a
    // thumbnail. The error has to name the category, so that the entry can be found in a long
    // catalog.
    std::ofstream(p) << R"(<root><category name="Tops"><item name="a" layerIndex="1"/></category></root>)";
    items.clear();
    EXPECT_FALSE(readCatalog(p.string(), items, error));
    EXPECT_NE(error.find("Tops"), std::string::npos);
    EXPECT_FALSE(readCatalog((dir.path() / "missing.xml").string(), items, error));
}

TEST(Files, TextContentIsCopiedWithoutParamsAndCMake) {
    TempDir src, out;
    // An output stream does not create directories, so both must exist before the files are
    // written.
    fs::create_directories(src.path() / "params");
    fs::create_directories(src.path() / "XML");
    std::ofstream(src.path() / "params/garments.json") << "{}";
    std::ofstream(src.path() / "CMakeLists.txt") << "#";
    std::ofstream(src.path() / "XML/Models.xml") << "<root/>";
    std::string error;
    ASSERT_TRUE(copyTextContent(src.path(), out.path(), error)) << error;
    EXPECT_TRUE(fs::exists(out.path() / "XML/Models.xml"));
    EXPECT_FALSE(fs::exists(out.path() / "params"));
    EXPECT_FALSE(fs::exists(out.path() / "CMakeLists.txt"));
    // An unchanged file is not written again.
    const auto before = fs::last_write_time(out.path() / "XML/Models.xml");
    // Setting the copy back an hour makes a rewrite show even where file times are coarse. It also
    // makes the copy older than its source, so the second run has to leave it alone although its
    // date alone would call for a new copy.
    fs::last_write_time(out.path() / "XML/Models.xml", before - std::chrono::hours(1));
    ASSERT_TRUE(copyTextContent(src.path(), out.path(), error));
    EXPECT_EQ(fs::last_write_time(out.path() / "XML/Models.xml"), before - std::chrono::hours(1));
}

}  // namespace
}  // namespace cg
