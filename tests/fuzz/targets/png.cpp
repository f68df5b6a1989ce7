// A picture file decoded into a texture. Headers claiming more than
// kFuzzPixels are passed over: a small input can claim a picture of up to
// 8192 x 8192 that the decoders then fill row by row (milliseconds each run)
// through the same paths a small one takes; the refusal of sides past the
// largest texture is a unit test.
#include "engine/resources/png.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

constexpr long kFuzzPixels = 256 * 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    int w = 0, h = 0;
    if (eng::imageSize(data, size, w, h) && long(w) * long(h) > kFuzzPixels) return 0;
    const eng::TexturePtr t = eng::decodeImage(data, size, "fuzz");
    if (t && static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4 != t->pixels().size())
        __builtin_trap();
    return 0;
}
