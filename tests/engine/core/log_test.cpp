// The engine log keeps only its most recent lines in memory, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace eng {
namespace {

struct QuietLog {
    QuietLog() {
        Log::setEcho(false);
        Log::clear();
    }
    ~QuietLog() {
        Log::clear();
        Log::setEcho(true);
    }
};

std::vector<std::string> numbered(size_t from, size_t to) {
    std::vector<std::string> out;
    for (size_t i = from; i < to; ++i) out.push_back("line " + std::to_string(i));
    return out;
}

void writeLines(size_t count) {
    for (size_t i = 0; i < count; ++i) Log::info("line " + std::to_string(i));
}

// Fewer lines than the ring holds, exactly as many, one more, and several
// times round: always the newest lines, oldest first.
TEST(Log, KeepsTheNewestLinesInOrder) {
    const size_t n = Log::kKeptLines;
    for (size_t written : {size_t{3}, n, n + 1, 3 * n + 7}) {
        QuietLog quiet;
        writeLines(written);
        const size_t kept = std::min(written, n);
        EXPECT_EQ(Log::lines(), numbered(written - kept, written)) << written;
        EXPECT_EQ(Log::droppedLines(), written - kept) << written;
    }
}

TEST(Log, ClearEmptiesTheKeptLines) {
    QuietLog quiet;
    writeLines(Log::kKeptLines + 5);
    Log::clear();
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(Log::droppedLines(), 0u);
    Log::warning("after");
    Log::error("again");
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{"after", "again"}));
}

}  // namespace
}  // namespace eng
