#include "engine/resources/png.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace {

eng::Texture gradient(int w, int h) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {uint8_t(x * 40), uint8_t(y * 60), uint8_t(200), uint8_t(x == 0 ? 0 : 128 + y)});
    return eng::Texture("g", w, h, px);
}

// The file with an empty data chunk put in before the chunk at `offset`.
std::vector<uint8_t> withEmptyDataAt(std::vector<uint8_t> file, size_t offset) {
    static const uint8_t empty[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
    file.insert(file.begin() + std::ptrdiff_t(offset), empty, empty + 12);
    return file;
}

TEST(Png, RoundTripKeepsPixelsAndRowOrder) {
    const eng::Texture t = gradient(5, 3);
    std::vector<uint8_t> file;
    ASSERT_TRUE(eng::encodePng(t, file, false));
    ASSERT_GT(file.size(), 8u);
    EXPECT_EQ(file[1], 'P');
    auto back = eng::decodePng(file, "GenTextures/g");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name(), "GenTextures/g");
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->pixels(), t.pixels());   // the first row stays the first (top) row
}

TEST(Png, ForceOpaqueDropsAlpha) {
    const eng::Texture t = gradient(4, 2);
    std::vector<uint8_t> file;
    ASSERT_TRUE(eng::encodePng(t, file, true));
    EXPECT_EQ(file[25], 2);   // IHDR colour type: RGB
    auto back = eng::decodePng(file, "photo");
    ASSERT_NE(back, nullptr);
    for (size_t i = 0; i < back->pixels().size(); ++i) {
        if (i % 4 == 3) ASSERT_EQ(back->pixels()[i], 255) << i;
        else ASSERT_EQ(back->pixels()[i], t.pixels()[i]) << i;
    }
}

// Empty data chunks are legal and carry nothing: before, between or after the
// data the picture is the same (an empty first one once reached a copy into
// a buffer the decoder had not made yet).
TEST(Png, EmptyDataChunksDecodeAsWithout) {
    const eng::Texture t = gradient(6, 4);
    std::vector<uint8_t> file;
    ASSERT_TRUE(eng::encodePng(t, file, false));
    const size_t firstData = 8 + 25;   // signature, then the header chunk
    ASSERT_EQ(std::string(file.begin() + firstData + 4, file.begin() + firstData + 8), "IDAT");
    const size_t end = file.size() - 12;   // the closing chunk
    for (const auto& damaged : {withEmptyDataAt(file, firstData), withEmptyDataAt(file, end),
                                withEmptyDataAt(withEmptyDataAt(file, end), firstData)}) {
        auto back = eng::decodePng(damaged, "x");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->pixels(), t.pixels());
    }
}

// A side up to the largest texture decodes; a header claiming one more is
// refused before anything is reserved for it.
TEST(Png, SidesPastTheLargestTextureAreRefused) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(eng::encodePng(eng::Texture("wide", eng::kMaxImageSide, 1), file, false));
    int w = 0, h = 0;
    ASSERT_TRUE(eng::imageSize(file.data(), file.size(), w, h));
    EXPECT_EQ(w, eng::kMaxImageSide);
    EXPECT_EQ(h, 1);
    ASSERT_NE(eng::decodePng(file, "wide"), nullptr);
    for (const size_t at : {size_t(16), size_t(20)}) {   // the header's width, then its height
        std::vector<uint8_t> claim = file;
        const uint32_t side = eng::kMaxImageSide + 1;
        for (int i = 0; i < 4; ++i) claim[at + size_t(i)] = uint8_t(side >> (24 - 8 * i));
        EXPECT_EQ(eng::decodePng(claim, "x"), nullptr) << at;
    }
}

// Only PNG and JPEG are decoded: a sound picture in another format stb knows
// (here a 1 x 1 PPM) is refused, so its decoder never parses outside input.
TEST(Png, OtherPictureFormatsAreRefused) {
    const std::string ppm = std::string("P6\n1 1\n255\n") + '\xff' + '\x00' + '\x00';
    const auto* bytes = reinterpret_cast<const uint8_t*>(ppm.data());
    int w = 0, h = 0;
    EXPECT_FALSE(eng::imageSize(bytes, ppm.size(), w, h));
    EXPECT_EQ(eng::decodeImage(bytes, ppm.size(), "ppm"), nullptr);
}

TEST(Png, RefusesBadInput) {
    std::vector<uint8_t> out;
    EXPECT_FALSE(eng::encodePng(eng::Texture(), out, false));
    eng::Texture wrongSize("w", 4, 4);
    wrongSize.setPixels(4, 4, std::vector<uint8_t>(10));
    EXPECT_FALSE(eng::encodePng(wrongSize, out, false));

    EXPECT_EQ(eng::decodePng({}, "x"), nullptr);
    EXPECT_EQ(eng::decodePng({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, "x"), nullptr);
    std::vector<uint8_t> file;
    ASSERT_TRUE(eng::encodePng(gradient(8, 8), file, false));
    file.resize(file.size() / 2);   // torn file
    EXPECT_EQ(eng::decodePng(file, "x"), nullptr);
}

// Pictures loaded from files: the size at once, the pixels when first read.
TEST(Png, ALazyPictureDecodesWhenItsPixelsAreFirstRead) {
    const eng::Texture t = gradient(5, 3);
    std::vector<uint8_t> file;
    ASSERT_TRUE(eng::encodePng(t, file, false));
    auto lazy = eng::decodePngLazily(file, "g");
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(lazy->width(), 5);
    EXPECT_EQ(lazy->height(), 3);
    EXPECT_TRUE(lazy->pixelsPending());
    EXPECT_EQ(lazy->pixels(), t.pixels());
    EXPECT_FALSE(lazy->pixelsPending());

    std::vector<uint8_t> torn = file;
    torn.resize(torn.size() / 2);
    EXPECT_EQ(eng::decodePngLazily(torn, "x"), nullptr) << "a torn file is refused at once";
    EXPECT_EQ(eng::decodePngLazily({'n', 'o', 't'}, "x"), nullptr);
}

TEST(Png, ALazyPictureWhoseBodyIsDamagedIsLoggedOnceAndWhite) {
    eng::Log::setEcho(false);
    eng::Log::clear();
    std::vector<uint8_t> file;
    ASSERT_TRUE(eng::encodePng(gradient(8, 8), file, false));
    for (size_t i = 41; i < file.size() - 16; ++i) file[i] = 0x5a;   // the compressed pixels, chunk lengths kept
    auto lazy = eng::decodePngLazily(file, "damaged");
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(lazy->pixels(), std::vector<uint8_t>(8 * 8 * 4, 255));
    EXPECT_EQ(lazy->pixels().size(), 8u * 8u * 4u);
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("damaged"), std::string::npos) << eng::Log::lines()[0];
    eng::Log::setEcho(true);
}

}  // namespace
