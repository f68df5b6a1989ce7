#pragma once
// Shared by the fuzz targets: the input as text, a quiet log that does not
// grow from one input to the next, and a scratch folder for readers that
// take a path.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Called at the start of every input: no echo, and the previous input's lines dropped.
void quietLog();

// A folder of this process for files a reader must find on disk (in memory
// where the system allows; removed at exit).
const std::filesystem::path& scratch();
void writeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace fuzz

// The one function every target defines (libFuzzer's entry point).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
