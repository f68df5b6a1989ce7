// The preference file's text: read, and what is read survives a write and a re-read.
#include "engine/storage/prefs_format.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const eng::PrefsText read = eng::readPrefsText(std::string(fuzz::text(data, size)));
    if (!read.fault.empty()) return 0;
    const eng::PrefsText again = eng::readPrefsText(eng::writePrefsText(read.values));
    if (!again.fault.empty() || !again.badKeys.empty() || again.values != read.values) __builtin_trap();
    return 0;
}
