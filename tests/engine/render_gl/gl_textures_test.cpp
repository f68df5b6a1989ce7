// GPU copies of textures: a picture loaded from a file gives up its CPU copy
// once uploaded and still draws; other pictures keep theirs; new pixels on a
// dropped picture are uploaded and dropped again.
#include "gl_fixture.hpp"

namespace gltest {
namespace {

using eng::Vec3;

class GlTextures : public GlTest {
protected:
    // A mesh large enough to be drawn from its own texture (not CPU-batched).
    eng::TexturePtr drawnPicture(bool fixed, RGBA colour) {
        auto tex = texture(2, 2, {colour, colour, colour, colour});
        tex->pixelsFixed = fixed;
        camera();
        quad("Picture", Vec3(0, 0, 0), material("Unlit", {1, 1, 1, 1}, tex), 2, 9);
        return tex;
    }
};

TEST_F(GlTextures, FixedPicturesDropTheirCpuCopyAndStillDraw) {
    auto r = makeRenderer();
    auto tex = drawnPicture(true, {255, 0, 0, 255});
    draw(*r);
    EXPECT_TRUE(near(at(32, 32), {255, 0, 0, 255}));
    EXPECT_TRUE(tex->pixelsDropped());
    EXPECT_TRUE(tex->pixels().empty());
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 2);
    draw(*r);   // from the GL copy, not white
    EXPECT_TRUE(near(at(32, 32), {255, 0, 0, 255}));
}

TEST_F(GlTextures, OtherPicturesKeepTheirCpuCopy) {
    auto r = makeRenderer();
    auto tex = drawnPicture(false, {0, 0, 255, 255});
    draw(*r);
    EXPECT_TRUE(near(at(32, 32), {0, 0, 255, 255}));
    EXPECT_FALSE(tex->pixelsDropped());
    EXPECT_EQ(tex->pixels().size(), 16u);
}

TEST_F(GlTextures, NewPixelsOnADroppedPictureAreDrawn) {
    auto r = makeRenderer();
    auto tex = drawnPicture(true, {255, 0, 0, 255});
    draw(*r);
    ASSERT_TRUE(tex->pixelsDropped());
    tex->setPixels(1, 1, {0, 255, 0, 255});
    EXPECT_FALSE(tex->pixelsDropped());
    draw(*r);
    EXPECT_TRUE(near(at(32, 32), {0, 255, 0, 255}));
    EXPECT_TRUE(tex->pixelsDropped());
}

}  // namespace
}  // namespace gltest
