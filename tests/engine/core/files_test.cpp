#include "engine/core/files.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("atelier-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    // Every name in the folder except `keep`: leftovers of a write.
    std::vector<std::string> others(const std::string& keep) const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename() != keep) out.push_back(e.path().filename().string());
        return out;
    }
    fs::path dir_;
};

TEST_F(AtomicWrite, CreatesAndReplacesContent) {
    const fs::path file = dir_ / "DressedItem.txt";
    std::string error;
    ASSERT_TRUE(eng::writeFileAtomic(file, "first", &error)) << error;
    EXPECT_EQ(eng::readFile(file), "first");
    ASSERT_TRUE(eng::writeFileAtomic(file, std::string("sec\0ond", 7), &error)) << error;
    EXPECT_EQ(eng::readFile(file), std::string("sec\0ond", 7));
    ASSERT_TRUE(eng::writeFileAtomic(file, "", &error)) << error;
    EXPECT_EQ(eng::readFile(file), "");
    EXPECT_TRUE(others("DressedItem.txt").empty());
}

TEST_F(AtomicWrite, KeepsTheFileModeOfTheOldFile) {
    const fs::path file = dir_ / "prefs.json";
    ASSERT_TRUE(eng::writeFileAtomic(file, "a"));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(eng::writeFileAtomic(file, "b"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicWrite, FailsWhenTheTargetIsAFolder) {
    const fs::path target = dir_ / "photos";
    fs::create_directories(target / "inside");
    std::string error;
    EXPECT_FALSE(eng::writeFileAtomic(target, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_TRUE(others("photos").empty());
}

TEST_F(AtomicWrite, FailsWhenTheFolderIsMissing) {
    std::string error;
    EXPECT_FALSE(eng::writeFileAtomic(dir_ / "no" / "file.txt", "x", &error));
    EXPECT_NE(error.find("temp file"), std::string::npos) << error;
    EXPECT_TRUE(others("").empty());
}

TEST_F(AtomicWrite, LeavesTheOldFileWhenTheFolderIsNotWritable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const fs::path file = dir_ / "a.txt";
    ASSERT_TRUE(eng::writeFileAtomic(file, "old"));
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(eng::writeFileAtomic(file, "new", &error));
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(eng::readFile(file), "old");
    EXPECT_EQ(others("a.txt"), std::vector<std::string>{});
}

// A write that fails half-way (the file-size limit stands in for a full disk).
TEST_F(AtomicWrite, LeavesTheOldFileAndNoTempWhenTheWriteFails) {
    const fs::path file = dir_ / "a.txt";
    ASSERT_TRUE(eng::writeFileAtomic(file, "old"));
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool ok = eng::writeFileAtomic(file, std::string(100000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(eng::readFile(file), "old");
    EXPECT_TRUE(others("a.txt").empty());
}

TEST(Files, ReadAndExist) {
    const fs::path dir = fs::temp_directory_path();
    EXPECT_FALSE(eng::readFile(dir / "atelier-surely-missing-file").has_value());
    EXPECT_FALSE(eng::readFile(dir).has_value());
    EXPECT_FALSE(eng::fileExists(dir));
}

TEST(Files, JoinPath) {
    EXPECT_EQ(eng::joinPath("a", "b"), "a/b");
    EXPECT_EQ(eng::joinPath("a/", "b"), "a/b");
    EXPECT_EQ(eng::joinPath("a", "/b"), "a/b");
    EXPECT_EQ(eng::joinPath("", "b"), "b");
    EXPECT_EQ(eng::joinPath("a", ""), "a");
}

}  // namespace
