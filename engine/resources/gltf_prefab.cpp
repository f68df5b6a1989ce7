/*
 * Loads a .gltf or .glb file and builds its node tree as GameObjects in a scene. Parsing comes
 * first, with pictures decoded by a callback along the way; a Builder then checks the tree's depth
 * before it creates any object and walks the nodes from the roots down. Meshes, materials and
 * textures are made when first needed and kept by their index in the file, so nodes that name the
 * same one share it. Animations come last, because they need the finished map from node index to
 * object. A failed parse or too deep a tree gives nullptr and a reason, while a bad reference to a
 * child, material or texture gives a warning and the rest is still built.
 */
#include <algorithm>
#include <cctype>
#include <set>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/strings.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/resources/gltf_build.hpp"
#include "engine/resources/png.hpp"
#include "engine/scene/scene.hpp"

namespace eng::gltf {
namespace {

// Pictures inside the file are decoded here; external PNG files are left to
// the resources (shared, cached) and only other formats are decoded.
bool loadImage(tinygltf::Image* image, const int, std::string*, std::string* warn, int, int,
               const unsigned char* bytes, int size, void*) {
    // The image keeps its uri but gets no pixels; texture() later asks byUri_ for it.
    if (!image->uri.empty() && endsWith(toLower(image->uri), ".png")) return true;
    TexturePtr t = decodeImage(bytes, size_t(size), image->name);
    if (!t) {
        if (warn) *warn += "image \"" + image->name + image->uri + "\" could not be decoded\n";
        // Still true: tinygltf takes false as a failed load, and one bad picture would then cost
        // the whole model.
        return true;
    }
    image->width = t->width();
    image->height = t->height();
    // decodeImage() yields four 8-bit channels whatever the source had, and texture() accepts only
    // images marked so.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = t->pixels();
    return true;
}

bool isDataUri(const std::string& uri) { return startsWith(uri, "data:"); }

std::string percentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Both digits are checked first, so std::stoi cannot throw. "a%20b" becomes "a b", while a
        // stray or cut-off escape such as "50%" is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Builds one prefab from one model. It holds references to what it is given, so those must outlive
// it, and objects_ is never cleared, so an instance serves a single build() call.
class Builder {
public:
    Builder(const tinygltf::Model& model, Scene& scene, const TextureByUri& byUri, std::vector<std::string>& warnings)
        : model_(model), scene_(scene), byUri_(byUri), warnings_(warnings) {}

    // nullptr, with `why`, when the node tree is deeper than kMaxNodeDepth.
    GameObject* build(const std::string& rootName, std::string& why);

private:
    GameObject& node(int index, GameObject* parent);
    void setTransform(GameObject& o, const tinygltf::Node& n);
    void addRenderer(GameObject& o, int mesh);
    MaterialPtr material(int index);
    TexturePtr texture(int index);
    std::vector<int> rootNodes() const;

    const tinygltf::Model& model_;
    Scene& scene_;
    const TextureByUri& byUri_;
    std::vector<std::string>& warnings_;
    // Besides feeding the animations, this is the record of which nodes are already placed.
    std::map<int, GameObject*> objects_;
    std::map<int, MeshPtr> meshes_;
    // For each mesh, the material index of each submesh, in submesh order.
    std::map<int, std::vector<int>> meshMaterials_;
    // Key -1 holds the default material.
    std::map<int, MaterialPtr> materials_;
    std::map<int, TexturePtr> textures_;
};

// The nodes of the default scene, or of the first scene when the default is unset or out of range.
// A file with no scenes uses the nodes that no other node lists as a child: if node 0 has children
// 1 and 2 and node 3 stands alone, the roots are 0 and 3. Indices taken from a scene are not
// checked here; build() drops the bad ones.
std::vector<int> Builder::rootNodes() const {
    if (!model_.scenes.empty()) {
        const int s = model_.defaultScene >= 0 && model_.defaultScene < int(model_.scenes.size()) ? model_.defaultScene : 0;
        return model_.scenes[size_t(s)].nodes;
    }
    std::set<int> children;
    for (const auto& n : model_.nodes) children.insert(n.children.begin(), n.children.end());
    std::vector<int> roots;
    for (int i = 0; i < int(model_.nodes.size()); ++i)
        if (!children.count(i)) roots.push_back(i);
    return roots;
}

// The depth of the deepest node reached from `roots`, walked with an
// explicit stack in the order node() builds them (a node reached twice
// counts once, where it is first placed).
int deepestNode(const tinygltf::Model& model, const std::vector<int>& roots) {
    std::vector<bool> placed(model.nodes.size(), false);
    std::vector<std::pair<int, int>> stack;   // node, depth
    // Pushed in reverse so that the first root is popped first. The order matters because a node
    // reachable by two paths takes its depth from the first.
    for (auto r = roots.rbegin(); r != roots.rend(); ++r) stack.push_back({*r, 1});
    int deepest = 0;
    while (!stack.empty()) {
        const auto [index, depth] = stack.back();
        stack.pop_back();
        // Also ends the walk when children form a cycle.
        if (placed[size_t(index)]) continue;
        placed[size_t(index)] = true;
        deepest = std::max(deepest, depth);
        // One level too many settles the answer, so the result is then kMaxNodeDepth + 1 and not
        // the true depth.
        if (deepest > kMaxNodeDepth) break;
        const auto& children = model.nodes[size_t(index)].children;
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            if (*c >= 0 && *c < int(model.nodes.size())) stack.push_back({*c, depth + 1});
    }
    return deepest;
}

GameObject* Builder::build(const std::string& rootName, std::string& why) {
    std::vector<int> roots;
    for (int r : rootNodes())
        if (r >= 0 && r < int(model_.nodes.size())) roots.push_back(r);
    // node() calls itself once per level, so this limit bounds the call stack. Checking before the
    // first create() leaves the scene untouched on failure.
    if (deepestNode(model_, roots) > kMaxNodeDepth) {
        why = "nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels";
        return nullptr;
    }
    GameObject* root = nullptr;
    // A single root becomes the prefab's root itself and takes rootName in place of its own name.
    // Several roots, or none, go under a new object.
    if (roots.size() == 1) {
        root = &node(roots[0], nullptr);
        root->setName(rootName);
    } else {
        root = &scene_.create(rootName);
        for (int r : roots)
            if (!objects_.count(r)) node(r, root);   // a node listed twice is placed once
    }
    addAnimations(model_, objects_, *root, warnings_);
    return root;
}

GameObject& Builder::node(int index, GameObject* parent) {
    const tinygltf::Node& n = model_.nodes[size_t(index)];
    GameObject& o = scene_.create(n.name.empty() ? "node" + std::to_string(index) : n.name, parent);
    // Recorded before the children are visited, so a child that names itself or an ancestor is
    // found as placed and skipped instead of recursing forever.
    objects_[index] = &o;
    setTransform(o, n);
    if (n.mesh >= 0 && n.mesh < int(model_.meshes.size())) addRenderer(o, n.mesh);
    for (int c : n.children) {
        if (c < 0 || c >= int(model_.nodes.size()) || objects_.count(c)) {
            warnings_.push_back("node " + std::to_string(c) + " under \"" + o.name() + "\" skipped (missing or already placed)");
            continue;
        }
        node(c, &o);
    }
    return o;
}

void Builder::setTransform(GameObject& o, const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Mat4 m;
        // glTF stores matrices column by column, as glm does: element 13 lands in m[3][1], the y
        // translation.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m[c][r] = float(n.matrix[size_t(c * 4 + r)]);
        Vec3 scale(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
        // A rotation cannot hold a mirroring, so it goes into the sign of x. Columns (-2,0,0),
        // (0,3,0), (0,0,1) have lengths 2, 3, 1 and determinant -6; the scale becomes (-2,3,1) and
        // the rotation is the identity.
        if (glm::determinant(glm::mat3(m)) < 0) scale.x = -scale.x;
        glm::mat3 rot(Vec3(m[0]) / scale.x, Vec3(m[1]) / scale.y, Vec3(m[2]) / scale.z);
        o.setLocalPosition(Vec3(m[3]));
        o.setLocalRotation(glm::normalize(glm::quat_cast(rot)));
        o.setLocalScale(scale);
        return;
    }
    if (n.translation.size() == 3) o.setLocalPosition(Vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF stores x, y, z, w, but this constructor takes w first.
    if (n.rotation.size() == 4)
        o.setLocalRotation(glm::normalize(Quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]))));
    if (n.scale.size() == 3) o.setLocalScale(Vec3(n.scale[0], n.scale[1], n.scale[2]));
}

void Builder::addRenderer(GameObject& o, int mesh) {
    // A failed mesh is stored as nullptr too, so other nodes that use it do not build it again or
    // repeat its warnings.
    if (!meshes_.count(mesh)) meshes_[mesh] = buildMesh(model_, mesh, meshMaterials_[mesh], warnings_);
    if (!meshes_[mesh]) return;
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = meshes_[mesh];
    std::vector<MaterialPtr> slots;
    // One slot per submesh, in the same order, so a material used by two submeshes appears twice.
    for (int m : meshMaterials_[mesh]) slots.push_back(material(m));
    r.setSharedMaterials(std::move(slots));
}

MaterialPtr Builder::material(int index) {
    if (index >= int(model_.materials.size())) {
        warnings_.push_back("material " + std::to_string(index) + " does not exist (the file has " +
                            std::to_string(model_.materials.size()) + "); the default material is used");
        index = -1;
    }
    // All negative indices share one cache entry, so the default material is made once per build.
    if (index < 0) index = -1;
    if (auto it = materials_.find(index); it != materials_.end()) return it->second;
    MaterialPtr mat;
    if (index < 0) {
        mat = std::make_shared<Material>("Default", "Lit");
        mat->setColor(Color{1, 1, 1, 1});
    } else {
        const tinygltf::Material& src = model_.materials[size_t(index)];
        mat = std::make_shared<Material>(src.name.empty() ? "material" + std::to_string(index) : src.name, "Lit");
        const auto& f = src.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) mat->setColor(Color{float(f[0]), float(f[1]), float(f[2]), float(f[3])});
        if (src.pbrMetallicRoughness.baseColorTexture.index >= 0)
            mat->setMainTexture(texture(src.pbrMetallicRoughness.baseColorTexture.index));
        if (src.alphaMode == "BLEND") mat->renderQueue = 3000;   // the first blended queue
    }
    materials_[index] = mat;
    return mat;
}

// Follows a texture to its image and returns the picture, or nullptr. The index must not be
// negative; material() checks that. A nullptr is cached as well, so each texture warns about its
// picture only once.
TexturePtr Builder::texture(int index) {
    if (auto it = textures_.find(index); it != textures_.end()) return it->second;
    TexturePtr t;
    const int source = index < int(model_.textures.size()) ? model_.textures[size_t(index)].source : -1;
    if (index >= int(model_.textures.size()))
        warnings_.push_back("texture " + std::to_string(index) + " does not exist (the file has " +
                            std::to_string(model_.textures.size()) + "); no picture");
    else if (source >= int(model_.images.size()))
        warnings_.push_back("texture " + std::to_string(index) + " names image " + std::to_string(source) +
                            ", which does not exist (the file has " + std::to_string(model_.images.size()) +
                            "); no picture");
    if (source >= 0 && source < int(model_.images.size())) {
        const tinygltf::Image& img = model_.images[size_t(source)];
        // A file beside the model is asked for by its decoded uri first; the pixels from
        // loadImage() are used when that gives nothing.
        if (!img.uri.empty() && !isDataUri(img.uri) && byUri_) t = byUri_(percentDecode(img.uri));
        if (!t && !img.image.empty() && img.component == 4 && img.width > 0 && img.height > 0)
            t = std::make_shared<Texture>(img.name.empty() ? "image" + std::to_string(source) : img.name, img.width,
                                          img.height, img.image);
        // Covers images that exist but gave no pixels; a texture with no source at all stays null
        // without a warning.
        if (!t) warnings_.push_back("texture " + std::to_string(index) + " (\"" + img.name + img.uri + "\") has no picture");
    }
    textures_[index] = t;
    return t;
}

}  // namespace

GameObject* loadPrefab(const std::filesystem::path& file, const std::string& rootName, Scene& scene,
                       const TextureByUri& textureByUri, std::string& why, std::vector<std::string>& warnings) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&loadImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    const bool binary = endsWith(toLower(file.string()), ".glb");
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file.string())
                           : loader.LoadASCIIFromFile(&model, &err, &warn, file.string());
    // Passed on before the result is checked, so the parser's warnings survive a failed load too.
    if (!warn.empty()) warnings.push_back(std::string(trim(warn)));
    if (!ok) {
        why = err.empty() ? "not a glTF file" : std::string(trim(err));
        return nullptr;
    }
    return Builder(model, scene, textureByUri, warnings).build(rootName, why);
}

}  // namespace eng::gltf
