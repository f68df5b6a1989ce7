/*
 * Checks reading, path joining and, above all, that an atomic write either replaces a file
 * completely or leaves it as it was. Each write test works in its own folder and looks at three
 * things: the return value with its error text, the content of the target, and any other names
 * left behind. The failures are real ones, provoked through a folder as target, a missing parent,
 * permission bits and a file-size limit. The last two change state beyond the test's own
 * variables, so they are put back before the results are checked.
 */
#include "engine/core/files.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <fstream>
#include <unistd.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("atelier-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed earlier run with the same process id may have left this folder, and leftovers
        // would spoil the checks on others().
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // One test takes away write permission, without which the folder's content cannot be
        // deleted. The error codes keep a failed clean-up from throwing.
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
    // The length is given because the string constructor would otherwise stop at the zero byte;
    // the file must hold all seven bytes.
    ASSERT_TRUE(eng::writeFileAtomic(file, std::string("sec\0ond", 7), &error)) << error;
    EXPECT_EQ(eng::readFile(file), std::string("sec\0ond", 7));
    ASSERT_TRUE(eng::writeFileAtomic(file, "", &error)) << error;
    // An empty file reads as an empty string, which differs from the empty optional of a failed
    // read.
    EXPECT_EQ(eng::readFile(file), "");
    EXPECT_TRUE(others("DressedItem.txt").empty());
}

TEST_F(AtomicWrite, KeepsTheFileModeOfTheOldFile) {
    const fs::path file = dir_ / "prefs.json";
    ASSERT_TRUE(eng::writeFileAtomic(file, "a"));
    // Mode 0640, set by hand, so that the second write has something to carry over to the new
    // content.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(eng::writeFileAtomic(file, "b"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicWrite, FailsWhenTheTargetIsAFolder) {
    const fs::path target = dir_ / "photos";
    // The folder is not empty, so the last check can show that the failed write did not remove or
    // replace it.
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
    // No file name is empty, so this lists everything: the missing folder was not created and no
    // temp file landed beside it.
    EXPECT_TRUE(others("").empty());
}

// Runs `write` in a forked child that cannot write into read-only folders:
// root (as in CI) drops to the unprivileged "nobody" first, since root writes
// through any permission bits. Returns the child's exit status.
template <class Write>
int runUnprivileged(Write write) {
    const pid_t pid = ::fork();
    // The child works on a copy of the parent's memory, so its exit status is all that comes back.
    // It must leave through _exit, or it would go on running the parent's tests.
    if (pid == 0) {
        constexpr uid_t kNobody = 65534;
        // Groups go first and the user last: once the user id is dropped, the process no longer
        // has the right to change its groups.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(100);
        ::_exit(write());
    }
    int status = 0;
    // -1 stands for a failed fork or wait, or a child ended by a signal; exit statuses are 0 to
    // 255, so it cannot be mistaken for one.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(AtomicWrite, LeavesTheOldFileWhenTheFolderIsNotWritable) {
    const fs::path file = dir_ / "a.txt";
    ASSERT_TRUE(eng::writeFileAtomic(file, "old"));
    // Read and search without write: existing files can be opened, but no new name can be created
    // in the folder.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    // 0: refused with the reason; 1: the write went through; 2: refused without a reason.
    const int result = runUnprivileged([&] {
        std::string error;
        if (eng::writeFileAtomic(file, "new", &error)) return 1;
        // Position 0 means that the message starts with this text, not merely contains it.
        return error.find("cannot create a temp file in " + dir_.string()) == 0 ? 0 : 2;
    });
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(result, 0) << "100: could not drop privileges";
    EXPECT_EQ(eng::readFile(file), "old");
    EXPECT_EQ(others("a.txt"), std::vector<std::string>{});
}

// A write that fails half-way (the file-size limit stands in for a full disk).
TEST_F(AtomicWrite, LeavesTheOldFileAndNoTempWhenTheWriteFails) {
    const fs::path file = dir_ / "a.txt";
    ASSERT_TRUE(eng::writeFileAtomic(file, "old"));
    // By default this signal kills the process when a write passes the limit; ignored, the write
    // call fails with an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Lowering only the soft limit allows it to be raised again without privileges. At 4096 bytes
    // the write of 100000 starts and then fails part of the way.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The outcome is stored and checked later because the limit holds for the whole process,
    // including files the test framework may write.
    const bool ok = eng::writeFileAtomic(file, std::string(100000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(eng::readFile(file), "old");
    EXPECT_TRUE(others("a.txt").empty());
}

// Only the names a killed write leaves are removed; look-alikes and folders stay.
TEST_F(AtomicWrite, StaleTempFilesAreRemovedAndNothingElse) {
    // The pattern is a leading dot, a name, ".tmp-" and six letters or digits.
    const char* stale[] = {".DressedItem.txt.tmp-a1B2c3", ".prefs.json.tmp-XyZ098"};
    // Near misses: no leading dot, three characters instead of six, no name before ".tmp-", and
    // ordinary files.
    const char* kept[] = {"DressedItem.txt", "prefs.json.tmp-abcdef", ".x.tmp-abc", ".tmp-abcdef", "Screenshot0.png"};
    for (const char* n : stale) ASSERT_TRUE(eng::writeFileAtomic(dir_ / n, "torn"));
    for (const char* n : kept) ASSERT_TRUE(eng::writeFileAtomic(dir_ / n, "keep"));
    fs::create_directory(dir_ / ".folder.tmp-abcdef");
    auto removed = eng::removeStaleTempFiles(dir_);
    // A folder is listed in no fixed order, so the names are sorted before comparing.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{".DressedItem.txt.tmp-a1B2c3", ".prefs.json.tmp-XyZ098"}));
    for (const char* n : kept) EXPECT_TRUE(fs::exists(dir_ / n)) << n;
    EXPECT_TRUE(fs::is_directory(dir_ / ".folder.tmp-abcdef"));
    EXPECT_TRUE(eng::removeStaleTempFiles(dir_ / "missing").empty());
}

TEST(Files, ReadAndExist) {
    const fs::path dir = fs::temp_directory_path();
    EXPECT_FALSE(eng::readFile(dir / "atelier-surely-missing-file").has_value());
    // A folder exists but is not a readable file, so readFile gives nothing and fileExists says
    // no.
    EXPECT_FALSE(eng::readFile(dir).has_value());
    EXPECT_FALSE(eng::fileExists(dir));
}

// Exactly one slash joins the parts, whichever side brings it, and an empty part adds none. A
// leading slash on the second part does not discard the first, as it would with std::filesystem's
// operator/.
TEST(Files, JoinPath) {
    EXPECT_EQ(eng::joinPath("a", "b"), "a/b");
    EXPECT_EQ(eng::joinPath("a/", "b"), "a/b");
    EXPECT_EQ(eng::joinPath("a", "/b"), "a/b");
    EXPECT_EQ(eng::joinPath("", "b"), "b");
    EXPECT_EQ(eng::joinPath("a", ""), "a");
}

}  // namespace
