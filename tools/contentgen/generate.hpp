#pragma once
// The whole generation run: reads content/params, writes the built content
// folder (the committed text content copied over, plus every computed file).
#include <filesystem>
#include <string>

namespace cg {

struct GenerateOptions {
    std::filesystem::path source;    // the content/ folder of the source tree
    std::filesystem::path out;       // the built content folder
    std::filesystem::path preview;   // optional: turntable pictures to look at
};

// Returns false (with what failed in `error`) when a parameter file is
// missing or malformed or a file cannot be written. A missing catalog only
// skips the thumbnails, with a warning on stderr.
bool generateContent(const GenerateOptions& options, std::string& error);

}  // namespace cg
