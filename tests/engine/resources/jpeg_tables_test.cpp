// JPEG bytes whose Huffman tables declare more codes than a table holds are
// refused before the decoder sees them; sound JPEGs decode as before.
#include "engine/resources/jpeg_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/resources/png.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

std::vector<uint8_t> smallJpeg() {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16 * 8; ++i) rgb.insert(rgb.end(), {uint8_t(i * 2), uint8_t(255 - i), 90});
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func([](void* c, void* d, int n) {
        auto* o = static_cast<std::vector<uint8_t>*>(c);
        o->insert(o->end(), static_cast<uint8_t*>(d), static_cast<uint8_t*>(d) + n);
    }, &out, 16, 8, 3, rgb.data(), 90);
    return out;
}

// The offset of the first Huffman table segment's marker.
size_t firstTables(const std::vector<uint8_t>& jpeg) {
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC4) return i;
    return 0;
}

TEST(JpegTables, TooManyCodesAreRefusedAndSoundFilesDecode) {
    const std::vector<uint8_t> sound = smallJpeg();
    const size_t at = firstTables(sound);
    ASSERT_GT(at, 0u);
    struct Case {
        const char* name;
        size_t offset;   // from the marker; 0: unchanged
        uint8_t value;
        bool fits;
    };
    // After the marker: 2 bytes of length, the table's class and number, its 16 code counts.
    for (const Case& c : {Case{"sound", 0, 0, true}, Case{"257 codes", 5 + 15, 0xFF, false},
                          Case{"counts past a short segment", 2, 0, false}}) {
        std::vector<uint8_t> jpeg = sound;
        if (c.offset == 2) {   // a length of 3: one byte of table, the counts read on into what follows
            jpeg[at + 2] = 0;
            jpeg[at + 3] = 3;
            std::fill(jpeg.begin() + std::ptrdiff_t(at + 5), jpeg.begin() + std::ptrdiff_t(at + 21), uint8_t(0x20));
        } else if (c.offset) {
            jpeg[at + 5 + 14] = c.value;
            jpeg[at + c.offset] = c.value;
        }
        EXPECT_EQ(eng::jpegHuffmanTablesFit(jpeg.data(), jpeg.size()), c.fits) << c.name;
        const eng::TexturePtr t = eng::decodeImage(jpeg.data(), jpeg.size(), "j");
        EXPECT_EQ(t != nullptr, c.fits) << c.name;
        if (t) {
            EXPECT_EQ(t->width(), 16) << c.name;
        }
    }
}

}  // namespace
