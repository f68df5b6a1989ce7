// A look's picture: made small by averaging, saved under a free name.
#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "engine/resources/png.hpp"
#include "game/outfit/look_picture.hpp"
#include "../game_test_support.hpp"

namespace {

// A side × side picture whose red channel is `red(x, y)`, the rest fixed.
eng::Texture square(int side, int (*red)(int, int)) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) rgba.insert(rgba.end(), {uint8_t(red(x, y)), 20, 30, 255});
    return eng::Texture("square", side, side, std::move(rgba));
}

}  // namespace

TEST(LookPicture, ShrinkAveragesThePixelsEachSmallPixelCovers) {
    const eng::Texture big = square(4, [](int x, int y) { return x < 2 && y < 2 ? 200 : (x >= 2 && y >= 2 ? 100 : 0); });
    const eng::TexturePtr small = LookPicture::shrink(big, 2);
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(small->width(), 2);
    const auto& p = small->pixels();
    EXPECT_EQ(p[0], 200);   // top-left quarter
    EXPECT_EQ(p[4], 0);
    EXPECT_EQ(p[8], 0);
    EXPECT_EQ(p[12], 100);  // bottom-right quarter
    EXPECT_EQ(p[13], 20);
    // Not square, or no pixels: nothing.
    EXPECT_EQ(LookPicture::shrink(eng::Texture("wide", 4, 2, std::vector<uint8_t>(32, 0)), 2), nullptr);
    eng::Texture uploaded = square(4, [](int, int) { return 9; });
    uploaded.dropPixels();
    EXPECT_EQ(LookPicture::shrink(uploaded, 2), nullptr);
    // A picture smaller than asked is blown up, pixel by pixel.
    const eng::TexturePtr up = LookPicture::shrink(square(2, [](int x, int) { return x * 50; }), 4);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->pixels()[4 * 3], 50);
}

class LookPictureFiles : public gametest::GameTest {};

TEST_F(LookPictureFiles, SavedUnderTheFirstFreeNameAsAReadablePng) {
    const eng::Texture picture = square(8, [](int x, int y) { return x * 16 + y; });
    ASSERT_TRUE(eng::writeFileAtomic(saveDir / "Look_1.png", "taken"));
    std::string error;
    EXPECT_EQ(LookPicture::save(picture, saveDir, error), "Look_2.png");
    EXPECT_EQ(LookPicture::save(picture, saveDir, error), "Look_3.png");
    EXPECT_EQ(eng::readFile(saveDir / "Look_1.png"), "taken");
    const auto bytes = eng::readFile(saveDir / "Look_2.png");
    ASSERT_TRUE(bytes);
    const eng::TexturePtr back = eng::decodePng(std::vector<uint8_t>(bytes->begin(), bytes->end()), "back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 8);
    EXPECT_EQ(back->pixels()[4 * (8 * 2 + 3)], 3 * 16 + 2);
}
