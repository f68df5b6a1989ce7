// The atlas's bookkeeping of page space as pictures come and go.
#include "engine/render/gl/gl_atlas.hpp"

#include <set>

#include "gl_fixture.hpp"

namespace gltest {
namespace {

class GlAtlas : public GlTest {};

// Allocated apart from its shared_ptr's count (not make_shared), so its
// memory is free for reuse as soon as the last holder lets go.
eng::TexturePtr picture() {
    return std::shared_ptr<eng::Texture>(new eng::Texture("picture", 4, 4, std::vector<uint8_t>(64, 200)));
}

TEST_F(GlAtlas, APageIsEmptiedOnceEveryPictureOnItIsGoneEvenWhenAnAddressIsReused) {
    eng::GlTextureAtlas atlas;
    // Pictures placed and dropped until a new one comes at a dead one's
    // address and takes over its entry.
    std::set<const eng::Texture*> dead;
    eng::TexturePtr reused;
    eng::Vec2 origin{-1};
    for (int i = 0; i < 50 && !reused; ++i) {
        eng::TexturePtr t = picture();
        if (dead.count(t.get())) {
            reused = t;
            break;
        }
        const eng::AtlasPlace* p = atlas.place(t);
        ASSERT_NE(p, nullptr);
        if (i == 0) origin = p->uvMin;
        dead.insert(t.get());
    }
    if (!reused) GTEST_SKIP() << "the allocator reused no address";
    ASSERT_NE(atlas.place(reused), nullptr);
    reused.reset();
    atlas.purge();
    const eng::TexturePtr fresh = picture();
    const eng::AtlasPlace* p = atlas.place(fresh);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->uvMin, origin);   // nothing lives on the page: it started afresh
}

}  // namespace
}  // namespace gltest
