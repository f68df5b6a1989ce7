// The atlas's bookkeeping of page space as pictures come and go.
#include "engine/render/gl/gl_atlas.hpp"

#include <new>

#include "gl_fixture.hpp"

namespace gltest {
namespace {

class GlAtlas : public GlTest {};

eng::TexturePtr picture() { return std::make_shared<eng::Texture>("picture", 4, 4, std::vector<uint8_t>(64, 200)); }

// Room for one picture, so that a new one can be made at a dead one's
// address: the atlas keys its entries by address and must tell them apart.
struct PictureSlot {
    alignas(eng::Texture) unsigned char bytes[sizeof(eng::Texture)];
    eng::TexturePtr make() {
        auto* t = new (bytes) eng::Texture("picture", 4, 4, std::vector<uint8_t>(64, 200));
        return std::shared_ptr<eng::Texture>(t, [](eng::Texture* p) { p->~Texture(); });
    }
};

TEST_F(GlAtlas, APageIsEmptiedOnceEveryPictureOnItIsGoneEvenWhenAnAddressIsReused) {
    eng::GlTextureAtlas atlas;
    PictureSlot slot;
    eng::TexturePtr first = slot.make();
    const eng::AtlasPlace* p = atlas.place(first);
    ASSERT_NE(p, nullptr);
    const eng::Vec2 origin = p->uvMin;
    const eng::Texture* address = first.get();
    first.reset();
    // A new picture at the dead one's address takes over its entry.
    eng::TexturePtr reused = slot.make();
    ASSERT_EQ(reused.get(), address);
    ASSERT_NE(atlas.place(reused), nullptr);
    reused.reset();
    atlas.purge();
    const eng::TexturePtr fresh = picture();
    p = atlas.place(fresh);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->uvMin, origin);   // nothing lives on the page: it started afresh
}

}  // namespace
}  // namespace gltest
