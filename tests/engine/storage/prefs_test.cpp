/*
 * Exercises eng::Prefs, a store of integers and texts under string keys, against real files in a
 * temp folder. Setters change the values in memory, save() writes them out, and a new eng::Prefs
 * on the same path reads them back, so most tests save and then open a second store. A file that
 * cannot be read as a store is moved aside as prefs.json.bad, and the values come back from
 * prefs.json.last when that copy is sound. What happened on opening or saving is read from
 * eng::Log, which is shared by the whole process, so tests that count its lines need it cleared
 * first.
 */
#include "engine/storage/prefs.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"

namespace fs = std::filesystem;

namespace {

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name gives each test its own folder, so test processes running side
        // by side do not touch each other's files.
        dir_ = fs::temp_directory_path() / ("atelier-prefs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that stopped early could otherwise
        // supply old files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.json";
        eng::Log::setEcho(false);
        eng::Log::clear();
    }
    void TearDown() override {
        eng::Log::setEcho(true);
        fs::remove_all(dir_);
    }
    fs::path dir_, file_;
};

TEST_F(PrefsFile, MissingFileIsAnEmptyStore) {
    eng::Prefs prefs(file_);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_FALSE(prefs.hasKey("myMoney"));
    EXPECT_EQ(prefs.getInt("myMoney", 7), 7);
    EXPECT_EQ(prefs.getString("choosenLanguage", "_en"), "_en");
    EXPECT_TRUE(eng::Log::lines().empty());
}

TEST_F(PrefsFile, SurvivesAReopen) {
    {
        eng::Prefs prefs(file_);
        prefs.setInt("myMoney", 1000);
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
        // its negation would have a wider type.
        prefs.setInt("negative", -2147483647 - 1);
        prefs.setString("choosenLanguage", "_ar");
        prefs.setString("LastStartTime", "2026-12-23T15:42:12");
        // Quotes, a line break and non-ASCII letters must survive the JSON escaping, in keys as
        // well as in values.
        prefs.setString("quote \"and\" new\nline", "ünïcode ✓");
        prefs.setString("empty", "");
        ASSERT_TRUE(prefs.save());
    }
    eng::Prefs again(file_);
    EXPECT_EQ(again.values().size(), 6u);
    EXPECT_EQ(again.getInt("myMoney"), 1000);
    EXPECT_EQ(again.getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(again.getString("choosenLanguage"), "_ar");
    EXPECT_EQ(again.getString("LastStartTime"), "2026-12-23T15:42:12");
    EXPECT_EQ(again.getString("quote \"and\" new\nline"), "ünïcode ✓");
    EXPECT_TRUE(again.hasKey("empty"));
    // A stored empty text is a value, not a missing key, so the fallback must not replace it.
    EXPECT_EQ(again.getString("empty", "fallback"), "");
    EXPECT_TRUE(eng::Log::lines().empty());
}

TEST_F(PrefsFile, HasDeleteAndDeleteAll) {
    eng::Prefs prefs(file_);
    prefs.setInt("a", 1);
    prefs.setString("b", "x");
    prefs.setInt("c", 3);
    prefs.deleteKey("a");
    // Deleting a key that was never set must leave the store as it is.
    prefs.deleteKey("never-there");
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_TRUE(prefs.hasKey("b"));
    ASSERT_TRUE(prefs.save());
    EXPECT_FALSE(eng::Prefs(file_).hasKey("a"));
    EXPECT_TRUE(eng::Prefs(file_).hasKey("c"));
    prefs.deleteAll();
    EXPECT_TRUE(prefs.values().empty());
    ASSERT_TRUE(prefs.save());
    // An empty store must read back as empty: if its file were taken for a missing or damaged one,
    // the last good copy could bring "b" and "c" back.
    EXPECT_TRUE(eng::Prefs(file_).values().empty());
}

TEST_F(PrefsFile, TypesAreKeptApart) {
    eng::Prefs prefs(file_);
    prefs.setInt("n", 5);
    prefs.setString("s", "twelve");
    ASSERT_TRUE(prefs.save());
    eng::Prefs again(file_);
    // A key of the other type reads like a missing one, so the caller's fallback is returned.
    // "twelve" gives -1 because it is not written as a number.
    EXPECT_EQ(again.getString("n", "fallback"), "fallback");
    EXPECT_EQ(again.getInt("s", -1), -1);
    again.setString("n", "now text");   // a set replaces the type too
    EXPECT_EQ(again.getInt("n", -3), -3);
    EXPECT_EQ(again.getString("n"), "now text");
}

// A text where an integer is read (a hand-edited file) is said once per key;
// a whole number in it is used, so the coins are not read as 0 and saved.
TEST_F(PrefsFile, TextReadAsAnIntegerIsLoggedOnce) {
    // Written by hand in the store's own format, where each key holds an object whose single
    // member, "int" or "text", names the type.
    ASSERT_TRUE(eng::writeFileAtomic(file_, "{\"myMoney\": {\"text\": \"4321\"}, \"w\": {\"text\": \"x1\"}}"));
    eng::Prefs prefs(file_);
    EXPECT_EQ(prefs.getInt("myMoney"), 4321);
    // The repeated read returns the same number but adds no log line, which is why two keys and
    // three reads end in two lines.
    EXPECT_EQ(prefs.getInt("myMoney"), 4321);
    // "x1" is not a whole number although it has a digit in it, so the fallback 9 is used.
    EXPECT_EQ(prefs.getInt("w", 9), 9);
    ASSERT_EQ(eng::Log::lines().size(), 2u);
    EXPECT_NE(eng::Log::lines()[0].find("\"myMoney\" holds a text where an integer is read; its number 4321"),
              std::string::npos);
    EXPECT_NE(eng::Log::lines()[1].find("\"w\" holds a text where an integer is read; it reads as 9"),
              std::string::npos);
}

TEST_F(PrefsFile, DamagedFileWithoutALastGoodCopyIsKeptAsideAndTheStoreStartsEmpty) {
    // The numbers probe the range check: 99999999999 fits 64 bits but not an int, and
    // 18446744073709551615 is the largest unsigned 64-bit value, which a careless cast would turn
    // into -1.
    const char* damaged[] = {
        "{\"myMoney\": {\"int\": 10",                 // torn write
        "",                                           // empty file
        "[1, 2, 3]",                                  // not an object
        "{\"myMoney\": 10}",                          // entry without a type
        "{\"myMoney\": {\"int\": \"10\"}}",           // wrong value type
        "{\"myMoney\": {\"int\": 1.5}}",
        "{\"myMoney\": {\"int\": 99999999999}}",      // does not fit an int
        "{\"myMoney\": {\"int\": 18446744073709551615}}",
        "{\"a\": {\"int\": 1, \"text\": \"x\"}}",     // both types
    };
    for (const char* text : damaged) {
        eng::Log::clear();
        // Without this the next damaged file would be kept as prefs.json.bad2, and the check below
        // would read the text of the round before.
        fs::remove(dir_ / "prefs.json.bad");
        // The save at the end of the previous round left a last good copy, which would restore
        // myMoney as 3 where this test expects an empty store.
        fs::remove(dir_ / "prefs.json.last");
        ASSERT_TRUE(eng::writeFileAtomic(file_, text));
        eng::Prefs prefs(file_);
        EXPECT_TRUE(prefs.values().empty()) << text;
        EXPECT_FALSE(fs::exists(file_)) << text;
        EXPECT_EQ(eng::readFile(dir_ / "prefs.json.bad"), text);
        ASSERT_EQ(eng::Log::lines().size(), 1u) << text;
        EXPECT_NE(eng::Log::lines()[0].find("prefs.json"), std::string::npos);
        // The next save writes a sound file again.
        prefs.setInt("myMoney", 3);
        ASSERT_TRUE(prefs.save());
        EXPECT_EQ(eng::Prefs(file_).getInt("myMoney"), 3);
    }
}

// Every kind of damage restores the last save: coins, purchases, language.
TEST_F(PrefsFile, DamagedOrMissingFileIsRestoredFromTheLastGoodCopy) {
    // text nullptr: a folder in the file's place, holding `inFolder` when set.
    struct Case { const char* name; const char* text; const char* inFolder; };
    // An empty text means that nothing is put in the file's place. In "one bad entry" myMoney is
    // sound, yet th_dress must still come back as 1: one bad entry sends the whole file to the
    // copy.
    const Case cases[] = {
        {"missing", "", nullptr}, {"truncated", "{\"myMoney\": {\"int\": 43", nullptr},
        {"empty folder", nullptr, nullptr}, {"folder with a file", nullptr, "photo.png"},
        {"one bad entry", "{\"myMoney\": {\"int\": 4321}, \"th_dress\": [1]}", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the .bad and .last files of the case before, so each case starts with a single
        // save of its own.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            eng::Prefs prefs(file_);
            prefs.setInt("myMoney", 4321);
            prefs.setInt("th_dress", 1);
            prefs.setString("choosenLanguage", "_ar");
            ASSERT_TRUE(prefs.save());
        }
        // Removes only the main file; the last good copy made by the same save stays beside it and
        // is what the next opening restores from.
        fs::remove(file_);
        if (!c.text) {
            fs::create_directory(file_);
            if (c.inFolder) {
                ASSERT_TRUE(eng::writeFileAtomic(file_ / c.inFolder, "kept"));
            }
        } else if (*c.text) {
            ASSERT_TRUE(eng::writeFileAtomic(file_, c.text));
        }
        eng::Log::clear();
        eng::Prefs prefs(file_);
        EXPECT_EQ(prefs.getInt("myMoney"), 4321);
        EXPECT_EQ(prefs.getInt("th_dress"), 1);
        EXPECT_EQ(prefs.getString("choosenLanguage"), "_ar");
        // At least one line, because a folder with files in it logs a second one; the exact count
        // is checked separately for each kind of case below.
        ASSERT_GE(eng::Log::lines().size(), 1u);
        EXPECT_NE(eng::Log::lines()[0].find("restored from the last good copy"), std::string::npos);
        if (c.inFolder) {
            // A folder with something in it is left alone; the store still
            // opens restored, and saving says why it cannot.
            EXPECT_EQ(eng::readFile(file_ / c.inFolder), "kept");
            EXPECT_NE(eng::Log::lines()[0].find("is a folder with files in it, left as it is"), std::string::npos);
            EXPECT_EQ(eng::Log::lines().size(), 2u);
            EXPECT_FALSE(fs::exists(dir_ / "prefs.json.bad"));
            // The checks below expect a sound file on disk again, which cannot be while the folder
            // still holds its place.
            continue;
        }
        ASSERT_EQ(eng::Log::lines().size(), 1u);
        // The file is sound again at once; what was in its place is kept aside.
        EXPECT_EQ(eng::Prefs(file_).getInt("myMoney"), 4321);
        // Only "missing" begins with 'm', and only there was nothing to keep aside. A new case
        // whose name begins with 'm' would be taken for that one.
        EXPECT_EQ(fs::exists(dir_ / "prefs.json.bad"), *c.name != 'm');
        // An empty folder is moved aside as a folder, while damaged text is kept as a plain file.
        EXPECT_EQ(fs::is_directory(dir_ / "prefs.json.bad"), !c.text);
    }
}

// Each opening moves the damaged file away, so the path is free for the next text. Nothing is
// saved in between, so there is no last good copy to restore from, and the kept files are numbered
// in order: .bad, .bad2, .bad3.
TEST_F(PrefsFile, DamagedCopiesNeverOverwriteEachOther) {
    const std::string texts[] = {"first damage", "second damage", "{\"third\": 3}"};
    for (const auto& text : texts) {
        ASSERT_TRUE(eng::writeFileAtomic(file_, text));
        eng::Prefs prefs(file_);
    }
    EXPECT_EQ(eng::readFile(dir_ / "prefs.json.bad"), texts[0]);
    EXPECT_EQ(eng::readFile(dir_ / "prefs.json.bad2"), texts[1]);
    EXPECT_EQ(eng::readFile(dir_ / "prefs.json.bad3"), texts[2]);
}

// There is no main file here, only a broken copy, so the store has nothing to restore and says so
// in one line.
TEST_F(PrefsFile, DamagedLastGoodCopyIsNotUsed) {
    ASSERT_TRUE(eng::writeFileAtomic(dir_ / "prefs.json.last", "{\"myMoney\": {\"int\""));
    eng::Prefs prefs(file_);
    EXPECT_TRUE(prefs.values().empty());
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("damaged too"), std::string::npos);
}

TEST_F(PrefsFile, FailedSaveIsLoggedAndKeepsTheOldFile) {
    eng::Prefs prefs(file_);
    prefs.setInt("myMoney", 1);
    ASSERT_TRUE(prefs.save());
    // Opening a path in a folder that does not exist logs nothing; the one line counted below
    // comes from the failed save.
    eng::Prefs broken(dir_ / "missing-folder" / "prefs.json");
    broken.setInt("myMoney", 2);
    EXPECT_FALSE(broken.save());
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("not saved"), std::string::npos);

    // This path is the test's own folder, which already holds prefs.json, so neither opening nor
    // saving may move or replace it.
    eng::Prefs onFolder(dir_);   // a folder where the file should be
    onFolder.setInt("x", 1);
    EXPECT_FALSE(onFolder.save());
    EXPECT_EQ(eng::Prefs(file_).getInt("myMoney"), 1);
}

// A store made without a path has nowhere to write, and save() still reports success so that
// callers need no special case.
TEST(PrefsMemory, WithoutAFileSaveSucceedsAndKeepsValues) {
    eng::Prefs prefs;
    prefs.setInt("a", 4);
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(prefs.getInt("a"), 4);
}

}  // namespace
