#pragma once
// Shared set-up of the game's unit tests: every static class back to its
// start state, an empty log, a fresh writable folder and an in-memory store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/prefs.hpp"

namespace gametest {

void resetStatics();

inline std::string fixture(const std::string& name) {
    auto text = eng::readFile(std::filesystem::path(ATELIER_FIXTURES) / "game" / name);
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
}

inline int countLogLines(const std::string& part) {
    const auto& lines = eng::Log::lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    eng::Prefs prefs;
    std::filesystem::path saveDir;
};

}  // namespace gametest
