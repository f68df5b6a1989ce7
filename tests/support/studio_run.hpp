#pragma once
// The shipped studio as the `atelier` executable runs it headless, in
// process: a fresh save folder, a fixed clock, no camera, offline.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/harness/headless.hpp"

namespace testsupport {

class StudioRun {
public:
    // `render` is "null" or "gl"; `content` the data folder. ok() is false
    // (and error() says why) when the world or its scene could not be made.
    StudioRun(const std::string& render, const std::string& content, int width = 1280, int height = 720);
    ~StudioRun();
    StudioRun(const StudioRun&) = delete;
    StudioRun& operator=(const StudioRun&) = delete;

    bool ok() const { return run_.world != nullptr && error_.empty(); }
    const std::string& error() const { return error_; }
    eng::World& world() { return *run_.world; }

    void frames(int n);
    // Runs harness script lines; "" when they ran clean, else the failure.
    std::string script(std::string_view text);

private:
    std::filesystem::path save_;
    eng::HeadlessWorld run_;
    std::string error_;
};

}  // namespace testsupport
