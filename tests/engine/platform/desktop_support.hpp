#pragma once
// Shared pieces of the desktop host tests: a fresh folder per test and a
// notification poster that records what it showed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/desktop_notifications.hpp"

namespace desktoptest {

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("atelier_desktop_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// Sets (or, with nullptr, removes) an environment variable for a scope.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvOverride() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class RecordingPoster final : public eng::NotificationPoster {
public:
    explicit RecordingPoster(bool up = true, std::vector<std::string>* shown = nullptr) : up_(up), shown_(shown) {}
    bool available() override { return up_; }
    bool post(const std::string&, const std::string& text) override {
        if (!up_) return false;
        if (shown_) shown_->push_back(text);
        return true;
    }

private:
    bool up_;
    std::vector<std::string>* shown_;
};

}  // namespace desktoptest
