/*
 * Shrinks a square frame by averaging blocks of source pixels, and saves a picture under the first
 * unused number. Both report failure by an empty result: a null texture or an empty name.
 */
#include "game/outfit/look_picture.hpp"

#include <vector>

#include "engine/core/files.hpp"
#include "engine/resources/png.hpp"

namespace LookPicture {

eng::TexturePtr shrink(const eng::Texture& square, int side) {
    const int from = square.width();
    const auto& src = square.pixels();
    if (side <= 0 || from <= 0 || square.height() != from || src.size() != size_t(from) * size_t(from) * 4)
        return nullptr;
    std::vector<uint8_t> out(size_t(side) * size_t(side) * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // When shrinking, integer division cuts the source into gapless ranges: 5 pixels to 2
            // gives 0 to 2 and 2 to 5, ends excluded. The max keeps at least one source pixel when
            // side is larger than the source, so n below is never zero.
            const int x0 = x * from / side, x1 = std::max(x0 + 1, (x + 1) * from / side);
            const int y0 = y * from / side, y1 = std::max(y0 + 1, (y + 1) * from / side);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += src[(size_t(sy) * size_t(from) + size_t(sx)) * 4 + size_t(c)];
            // Adding n / 2 below rounds to the nearest value: a sum of 10 over 4 pixels gives 12 /
            // 4 = 3, not 2.
            const unsigned n = unsigned((x1 - x0) * (y1 - y0));
            for (int c = 0; c < 4; ++c)
                out[(size_t(y) * size_t(side) + size_t(x)) * 4 + size_t(c)] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    return std::make_shared<eng::Texture>(square.name() + " small", side, side, std::move(out));
}

std::string save(const eng::Texture& picture, const std::filesystem::path& folder, std::string& error) {
    std::vector<uint8_t> png;
    if (!eng::encodePng(picture, png, true)) {
        error = "the picture could not be encoded";
        return {};
    }
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        const std::string name = "Look_" + std::to_string(n) + ".png";
        if (std::filesystem::exists(folder / name, ec)) continue;
        if (!eng::writeFileAtomic(folder / name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error))
            return {};
        return name;
    }
    error = "no free picture name";
    return {};
}

}  // namespace LookPicture
