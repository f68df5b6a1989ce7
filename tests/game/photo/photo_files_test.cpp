// Photo file numbering and writing: earlier photos are never overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/files.hpp"
#include "game/photo/photo_files.hpp"

namespace fs = std::filesystem;

namespace {

// Each test works in its own folder, named after the process id and the test name, so tests
// running side by side never share files. SetUp deletes it first because a run that stopped early
// may have left files that would shift the numbering.
class PhotoFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("atelier-photos-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void put(const std::string& name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
    // A file that cannot be read gives "<missing>", so the comparison fails with readable text
    // instead of reading an empty optional.
    std::string read(const std::string& name) { return eng::readFile(dir / name).value_or("<missing>"); }
    std::string folder() const { return dir.string(); }
    fs::path dir;
};

// Far too short to decode as an image: the tests compare bytes and nothing else.
const std::vector<uint8_t> kPng = {0x89, 'P', 'N', 'G', 1, 2, 3};

struct NumberingCase {
    const char* what;
    std::vector<int> existing;
    std::vector<int> written;   // the numbers of three photos in a row
};

TEST_F(PhotoFilesTest, PhotosTakeTheNextFreeNumbersAndLeaveEarlierFilesAlone) {
    const NumberingCase cases[] = {
        {"no earlier photos", {}, {0, 1, 2}},
        {"0 and 1 from an earlier run", {0, 1}, {2, 3, 4}},
        {"a gap is filled, then the numbers go past the next file", {0, 2}, {1, 3, 4}},
    };
    for (const auto& c : cases) {
        // SetUp runs once per test, not once per row, so the folder is emptied here or the files
        // of one row would take numbers in the next.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int n : c.existing) put("Screenshot" + std::to_string(n) + ".png", "old " + std::to_string(n));
        int count = 0;   // a new run starts at 0
        for (int expected : c.written) {
            std::string error;
            // count goes in and comes back as the number written, and the same variable feeds the
            // next call. With files 0 and 2 present, the first photo gets 1, the second must skip
            // 2 and gets 3, the third gets 4.
            ASSERT_TRUE(PhotoFiles::save(folder(), count, kPng, error)) << c.what << ": " << error;
            EXPECT_EQ(count, expected) << c.what;
            EXPECT_EQ(read("Screenshot" + std::to_string(count) + ".png"), std::string(kPng.begin(), kPng.end()));
        }
        for (int n : c.existing) EXPECT_EQ(read("Screenshot" + std::to_string(n) + ".png"), "old " + std::to_string(n)) << c.what;
    }
}

TEST_F(PhotoFilesTest, AMissingFolderIsCreated) {
    // Two levels are missing here, so creating just the last folder would not be enough.
    const std::string nested = (dir / "pictures" / "atelier").string();
    int count = 0;
    std::string error;
    ASSERT_TRUE(PhotoFiles::save(nested, count, kPng, error)) << error;
    EXPECT_TRUE(fs::exists(PhotoFiles::pathOf(nested, 0)));
}

TEST_F(PhotoFilesTest, AFolderThatCannotBeMadeFailsWithAReasonAndWritesNothing) {
    put("Screenshot0.png", "old 0");
    // A plain file stands where a parent folder is needed, which makes creation fail whatever the
    // user's permissions are.
    put("not-a-folder", "x");
    int count = 0;
    std::string error;
    EXPECT_FALSE(PhotoFiles::save((dir / "not-a-folder" / "photos").string(), count, kPng, error));
    EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
    EXPECT_EQ(read("Screenshot0.png"), "old 0");
}

TEST_F(PhotoFilesTest, ANewFileNeverReplacesOneOfTheSameName) {
    put("Screenshot5.png", "old 5");
    bool existed = false;
    std::string error;
    EXPECT_FALSE(eng::writeNewFileAtomic(dir / "Screenshot5.png", "new", existed, &error));
    // The flag tells a taken name apart from other write failures, which return false as well.
    EXPECT_TRUE(existed);
    EXPECT_EQ(read("Screenshot5.png"), "old 5");
    // No temp file is left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST(PhotoFilesPath, NamesFollowTheNumber) {
    EXPECT_EQ(PhotoFiles::pathOf("/save", 0), "/save/Screenshot0.png");
    EXPECT_EQ(PhotoFiles::pathOf("/save", 12), "/save/Screenshot12.png");
}

}  // namespace
