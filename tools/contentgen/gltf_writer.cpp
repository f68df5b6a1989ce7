/*
 * Builds a glTF document in memory and saves it in one go. Materials are added first, in source
 * order, so the material numbers held by the nodes stay valid. The node tree follows, depth first,
 * and each node with a mesh writes its geometry as it is visited. The animation comes last,
 * because its tracks find their nodes through the name map that the tree walk fills. Vertex, index
 * and key data all share buffer 0.
 */
#include "tools/contentgen/gltf_writer.hpp"

#include <cstring>
#include <map>

#include <tiny_gltf.h>

namespace cg {

namespace {

class Builder {
public:
    tinygltf::Model m;

    Builder() {
        m.buffers.emplace_back();
        m.asset.version = "2.0";
        m.asset.generator = "contentgen";
    }

    // Appends a block to buffer 0 and returns its view's index. The padding goes in before the
    // offset is taken, so the block starts on a multiple of four, as glTF asks for four-byte
    // components: after 10 bytes the next view starts at 12.
    int view(const void* data, size_t bytes, int target) {
        auto& buf = m.buffers[0].data;
        while (buf.size() % 4) buf.push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = buf.size();
        v.byteLength = bytes;
        v.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        buf.insert(buf.end(), p, p + bytes);
        m.bufferViews.push_back(v);
        return int(m.bufferViews.size() - 1);
    }

    // count is in elements, not components: 100 normals of 3 components take 100 * 3 * 4 = 1200
    // bytes. A component counts as four bytes, which fits the float and unsigned int data written
    // here. mn and mx are passed where glTF demands them, for positions and key times.
    int accessor(const void* data, size_t count, int comps, int componentType, int target,
                 std::vector<double> mn = {}, std::vector<double> mx = {}) {
        const size_t size = componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT ? 4 : 4;
        tinygltf::Accessor a;
        a.bufferView = view(data, count * comps * size, target);
        a.componentType = componentType;
        a.count = count;
        a.type = comps == 1 ? TINYGLTF_TYPE_SCALAR : comps == 2 ? TINYGLTF_TYPE_VEC2 : comps == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4;
        a.minValues = std::move(mn);
        a.maxValues = std::move(mx);
        m.accessors.push_back(a);
        return int(m.accessors.size() - 1);
    }

    // The slots share one set of vertex data and differ only in indices and material. A mesh used
    // by two nodes is written twice.
    int mesh(const Mesh& src, const std::vector<int>& materials, const std::string& name) {
        vec3 lo, hi;
        src.bounds(lo, hi);
        const int pos = accessor(src.pos.data(), src.pos.size(), 3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                 TINYGLTF_TARGET_ARRAY_BUFFER, {lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z});
        const int nrm = accessor(src.nrm.data(), src.nrm.size(), 3, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
        const int uv = accessor(src.uv.data(), src.uv.size(), 2, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
        tinygltf::Mesh gm;
        gm.name = name;
        for (int s = 0; s < src.slotCount(); ++s) {
            std::vector<uint32_t> idx = src.sub[s];
            if (idx.empty()) idx = {0, 0, 0};   // keeps the slot numbering
            tinygltf::Primitive p;
            p.attributes["POSITION"] = pos;
            p.attributes["NORMAL"] = nrm;
            p.attributes["TEXCOORD_0"] = uv;
            p.indices = accessor(idx.data(), idx.size(), 1, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                 TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            // Slots beyond the list take its last material: {4, 7} with three slots gives 4, 7, 7.
            // An empty list gives -1, tinygltf's mark for none.
            p.material = s < int(materials.size()) ? materials[s] : (materials.empty() ? -1 : materials.back());
            p.mode = TINYGLTF_MODE_TRIANGLES;
            gm.primitives.push_back(p);
        }
        m.meshes.push_back(gm);
        return int(m.meshes.size() - 1);
    }
};

// Returns the node's index. Where names repeat, the node visited last keeps the entry in byName,
// so tracks reach that one.
int addNode(Builder& b, const GltfModel& src, const GltfNode& n, std::map<std::string, int>& byName) {
    tinygltf::Node gn;
    gn.name = n.name;
    if (n.mesh >= 0) gn.mesh = b.mesh(src.meshes[size_t(n.mesh)], n.materials, n.name);
    if (n.translation != vec3(0)) gn.translation = {n.translation.x, n.translation.y, n.translation.z};
    // glm's constructor takes w first, glTF stores it last.
    if (n.rotation != glm::quat(1, 0, 0, 0)) gn.rotation = {n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w};
    if (n.scale != vec3(1)) gn.scale = {n.scale.x, n.scale.y, n.scale.z};
    b.m.nodes.push_back(gn);
    const int self = int(b.m.nodes.size() - 1);
    byName[n.name] = self;
    for (const auto& c : n.children) {
        // The call grows the node list and may move it, so the parent is looked up by index
        // afterwards, not held by reference.
        const int ci = addNode(b, src, c, byName);
        b.m.nodes[size_t(self)].children.push_back(ci);
    }
    return self;
}

void addAnimation(Builder& b, const GltfModel& src, const std::map<std::string, int>& byName) {
    if (src.tracks.empty()) return;
    tinygltf::Animation anim;
    anim.name = src.animationName;
    if (src.loop) anim.extras = tinygltf::Value(tinygltf::Value::Object{{"wrap", tinygltf::Value(std::string("loop"))}});
    for (const auto& t : src.tracks) {
        auto it = byName.find(t.node);
        if (it == byName.end()) continue;
        // One time accessor serves all channels of the track. Its range is read from the first and
        // last key, so times must be non-empty and ascending.
        const int input = b.accessor(t.times.data(), t.times.size(), 1, TINYGLTF_COMPONENT_TYPE_FLOAT, 0,
                                     {t.times.front()}, {t.times.back()});
        auto channel = [&](const void* data, int comps, const char* path) {
            tinygltf::AnimationSampler s;
            s.input = input;
            // The key count comes from times, so each value list must be at least as long.
            s.output = b.accessor(data, t.times.size(), comps, TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
            s.interpolation = "LINEAR";
            anim.samplers.push_back(s);
            tinygltf::AnimationChannel c;
            c.sampler = int(anim.samplers.size() - 1);
            c.target_node = it->second;
            c.target_path = path;
            anim.channels.push_back(c);
        };
        if (!t.rotations.empty()) {
            std::vector<float> q;
            // Copied out by name, since glm's order in memory need not be glTF's x, y, z, w.
            for (const auto& r : t.rotations) q.insert(q.end(), {r.x, r.y, r.z, r.w});
            channel(q.data(), 4, "rotation");
        }
        if (!t.scales.empty()) channel(t.scales.data(), 3, "scale");
        if (!t.translations.empty()) channel(t.translations.data(), 3, "translation");
    }
    b.m.animations.push_back(anim);
}

}  // namespace

bool writeGlb(const GltfModel& src, const std::string& path, std::string& error) {
    Builder b;
    for (const auto& mat : src.materials) {
        tinygltf::Material gm;
        gm.name = mat.name;
        gm.pbrMetallicRoughness.baseColorFactor = {mat.color.r, mat.color.g, mat.color.b, mat.color.a};
        gm.pbrMetallicRoughness.roughnessFactor = mat.roughness;
        gm.pbrMetallicRoughness.metallicFactor = mat.metallic;
        gm.doubleSided = mat.doubleSided;
        if (!mat.textureUri.empty()) {
            tinygltf::Image img;
            img.uri = mat.textureUri;
            img.mimeType = "image/png";
            b.m.images.push_back(img);
            tinygltf::Texture tex;
            tex.source = int(b.m.images.size() - 1);
            b.m.textures.push_back(tex);
            gm.pbrMetallicRoughness.baseColorTexture.index = int(b.m.textures.size() - 1);
        }
        b.m.materials.push_back(gm);
    }
    std::map<std::string, int> byName;
    tinygltf::Scene scene;
    scene.name = src.sceneName;
    for (const auto& r : src.roots) scene.nodes.push_back(addNode(b, src, r, byName));
    b.m.scenes.push_back(scene);
    b.m.defaultScene = 0;
    addAnimation(b, src, byName);
    tinygltf::TinyGLTF writer;
    // The flags leave images as outside references, embed the buffer, turn pretty printing off and
    // choose the binary form.
    if (!writer.WriteGltfSceneToFile(&b.m, path, false, true, false, true)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace cg
