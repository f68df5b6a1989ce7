// A picture file decoded into a texture.
#include "engine/resources/png.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const eng::TexturePtr t = eng::decodeImage(data, size, "fuzz");
    if (t && static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4 != t->pixels().size())
        __builtin_trap();
    return 0;
}
