// A harness script, parsed line by line.
#include "engine/harness/script.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    (void)eng::parseScript(fuzz::text(data, size));
    return 0;
}
