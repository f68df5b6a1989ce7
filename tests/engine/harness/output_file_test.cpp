// Output files: regular files atomically, anything else written into in place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/files.hpp"
#include "engine/harness/output_file.hpp"

namespace eng {
namespace {

struct TempDir {
    // One folder per process: CTest runs the cases of this file in parallel.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("atelier_output_file_test_" + std::to_string(getpid()));
    TempDir() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(OutputFile, WritesAndReplacesRegularFiles) {
    TempDir dir;
    auto file = dir.path / "dump.json";
    std::string error;
    ASSERT_TRUE(writeOutputFile(file, "one", error)) << error;
    ASSERT_TRUE(writeOutputFile(file, "two", error)) << error;
    EXPECT_EQ(readFile(file), "two");
    EXPECT_FALSE(writeOutputFile(dir.path, "x", error));
    EXPECT_FALSE(writeOutputFile(dir.path / "no" / "such" / "dir.json", "x", error));
}

// A pipe stands in for devices such as /dev/null: it must stay a pipe.
TEST(OutputFile, WritesIntoAPipeInsteadOfReplacingIt) {
    TempDir dir;
    auto fifo = dir.path / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string error;
    EXPECT_TRUE(writeOutputFile(fifo, "hello", error)) << error;
    char buf[16] = {};
    EXPECT_EQ(read(reader, buf, sizeof buf), 5);
    EXPECT_EQ(std::string(buf), "hello");
    close(reader);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
}  // namespace eng
