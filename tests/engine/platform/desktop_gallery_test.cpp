/*
 * Checks how pictures are copied into an album folder on disk: which folder is used, which album
 * names are accepted and how a copy gets its file name. A copy never replaces what is already
 * there but takes the next free number, and a failed copy throws. The file tests work inside the
 * fixture's temporary folder, dir.
 */
#include "engine/platform/desktop_gallery.hpp"

#include <sys/stat.h>

#include <stdexcept>

#include "engine/core/files.hpp"
#include "tests/engine/platform/desktop_support.hpp"

namespace {

using Gallery = desktoptest::TempFolder;

// A folder passed in is returned as it is. Without one there must still be some path, though which
// one depends on the machine.
TEST(PicturesFolder, ConfiguredFolderWins) {
    EXPECT_EQ(eng::picturesFolder("/srv/pics"), std::filesystem::path("/srv/pics"));
    EXPECT_FALSE(eng::picturesFolder().empty());
}

// A name must stay a single folder below its parent, so separators and the special names "." and
// ".." are refused. "..hidden" passes because only the exact name ".." leads upwards.
TEST(AlbumNames, OnlyPlainFolderNamesPass) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {{"VaderOv", true},   {"My photos", true}, {"Ательє", true}, {"..", false},
                 {".", false},        {"", false},         {"../..", false}, {"a/b", false},
                 {"/etc", false},     {"a\\b", false},     {"a\nb", false},  {"..hidden", true}};
    for (const auto& c : cases) EXPECT_EQ(eng::isPlainFolderName(c.name), c.plain) << c.name;
    EXPECT_FALSE(eng::isPlainFolderName(std::string(256, 'a')));
    // The length of 3 is given explicitly; without it the string would end at the zero byte and be
    // the acceptable name "a".
    EXPECT_FALSE(eng::isPlainFolderName(std::string("a\0b", 3)));
}

TEST_F(Gallery, CopiesNeverOverwriteAndNumberTheirNames) {
    const auto photo = dir / "Screenshot0.png";
    ASSERT_TRUE(eng::writeFileAtomic(photo, "first"));
    const auto album = dir / "pics" / "VaderOv";
    // Neither "pics" nor the album exists yet, so the first copy has to create both.
    EXPECT_EQ(eng::copyWithoutOverwrite(photo, album), album / "Screenshot0.png");
    ASSERT_TRUE(eng::writeFileAtomic(photo, "second"));
    EXPECT_EQ(eng::copyWithoutOverwrite(photo, album), album / "Screenshot0 (2).png");
    // The photo is unchanged since the last copy, yet it gets a new number: equal contents are not
    // looked for. Numbering starts at 2, as the plain name counts as the first.
    EXPECT_EQ(eng::copyWithoutOverwrite(photo, album), album / "Screenshot0 (3).png");
    EXPECT_EQ(eng::readFile(album / "Screenshot0.png"), "first");
    EXPECT_EQ(eng::readFile(album / "Screenshot0 (2).png"), "second");
}

// The link occupies the plain name, so the copy moves on to number 2. Writing through the link
// would replace the contents of the file it points to.
TEST_F(Gallery, ALinkInTheWayIsNotFollowed) {
    const auto photo = dir / "Screenshot0.png";
    const auto victim = dir / "victim.txt";
    ASSERT_TRUE(eng::writeFileAtomic(photo, "photo"));
    ASSERT_TRUE(eng::writeFileAtomic(victim, "keep me"));
    std::filesystem::create_directories(dir / "album");
    std::filesystem::create_symlink(victim, dir / "album" / "Screenshot0.png");
    EXPECT_EQ(eng::copyWithoutOverwrite(photo, dir / "album"), dir / "album" / "Screenshot0 (2).png");
    EXPECT_EQ(eng::readFile(victim), "keep me");
}

TEST_F(Gallery, WhatCannotBeCopiedThrows) {
    EXPECT_THROW(eng::copyWithoutOverwrite(dir / "missing.png", dir / "album"), std::runtime_error);
    EXPECT_THROW(eng::copyWithoutOverwrite(dir, dir / "album"), std::runtime_error);   // a folder
    const auto photo = dir / "Screenshot0.png";
    ASSERT_TRUE(eng::writeFileAtomic(photo, "photo"));
    ASSERT_TRUE(eng::writeFileAtomic(dir / "file", "x"));
    // A plain file stands where a parent folder is needed, so the album can't be created.
    EXPECT_THROW(eng::copyWithoutOverwrite(photo, dir / "file" / "album"), std::runtime_error);
    if (::geteuid() != 0) {   // root writes anywhere
        // Mode 0500 lets the owner list and enter the folder but not create files in it. The write
        // permission is given back afterwards, so the folder does not stay locked for later
        // cleanup.
        std::filesystem::create_directories(dir / "locked");
        ::chmod((dir / "locked").c_str(), 0500);
        EXPECT_THROW(eng::copyWithoutOverwrite(photo, dir / "locked"), std::runtime_error);
        ::chmod((dir / "locked").c_str(), 0700);
    }
}

}  // namespace
