// The file writer: a new file appears under its name only when complete, and
// a link planted at the name or at the temporary name is never written through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file_writer.h"
#include "support/temp_directory.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

class FileWriterTest : public ::testing::Test {
protected:
    fs::path Path(const char* name) const { return dir_.path() / name; }
    bool Exists(const char* name) const { return fs::exists(fs::symlink_status(Path(name))); }
    // Writes `text` to `name` through the writer.
    NewFileResult Write(const char* name, const std::string& text, FileReplace replace, FileKeep keep) {
        NewFile out;
        if (!BeginNewFile(out, name, keep)) return NewFileResult::WriteFailed;
        std::fputs(text.c_str(), out.file);
        return FinishNewFile(out, replace);
    }

    test::TempDirectory dir_;
};

TEST_F(FileWriterTest, WhatIsAtTheNameDecidesWhatHappens) {
    const struct {
        const char* what;
        const char* at_target;       // "", "file", "link", "dangling link"
        const char* at_temporary;    // "", "file", "link"
        FileReplace replace;
        NewFileResult result;
        const char* content;         // of "target" afterwards, read without following a link
    } cases[] = {
        {"nothing there", "", "", FileReplace::Always, NewFileResult::Written, "new"},
        {"an old file is replaced", "file", "", FileReplace::Always, NewFileResult::Written, "new"},
        {"a link is replaced, not followed", "link", "", FileReplace::Always, NewFileResult::Written, "new"},
        {"a link at the temporary name", "", "link", FileReplace::Always, NewFileResult::Written, "new"},
        {"a stale temporary file", "", "file", FileReplace::Always, NewFileResult::Written, "new"},
        {"a missing file is written", "", "", FileReplace::OnlyWhenMissing, NewFileResult::Written, "new"},
        {"an existing file stays", "file", "", FileReplace::OnlyWhenMissing, NewFileResult::Existed, "old"},
        {"a dangling link stays and is not followed", "dangling link", "", FileReplace::OnlyWhenMissing,
         NewFileResult::Existed, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"target", "target.tmp", "outside", "nowhere"}) fs::remove(Path(name));
        test::WriteWholeFile(Path("outside"), "precious");
        const std::string target = c.at_target;
        if (target == "file") test::WriteWholeFile(Path("target"), "old");
        if (target == "link") fs::create_symlink(Path("outside"), Path("target"));
        if (target == "dangling link") fs::create_symlink(Path("nowhere"), Path("target"));
        const std::string temporary = c.at_temporary;
        if (temporary == "file") test::WriteWholeFile(Path("target.tmp"), "stale");
        if (temporary == "link") fs::create_symlink(Path("outside"), Path("target.tmp"));

        EXPECT_EQ(Write("target", "new", c.replace, FileKeep::Durable), c.result);
        EXPECT_EQ(test::ReadWholeFile(Path("outside")), "precious");
        EXPECT_FALSE(Exists("nowhere"));
        EXPECT_FALSE(Exists("target.tmp"));
        if (c.content != nullptr) {
            EXPECT_FALSE(fs::is_symlink(Path("target")));
            EXPECT_EQ(test::ReadWholeFile(Path("target")), c.content);
        } else {
            EXPECT_TRUE(fs::is_symlink(Path("target")));
        }
    }
}

TEST_F(FileWriterTest, AnUnfinishedFileNeverReachesItsName) {
    test::WriteWholeFile(Path("target"), "old");
    {
        // Left by an error: the exit routine abandons it.
        NewFile out;
        ASSERT_TRUE(BeginNewFile(out, "target", FileKeep::Temporary));
        std::fputs("half", out.file);
        EXPECT_TRUE(Exists("target.tmp"));
        AbandonUnfinishedFiles();
        EXPECT_EQ(out.file, nullptr);
        EXPECT_FALSE(Exists("target.tmp"));
    }
    {
        // Left by a scope that unwinds.
        NewFile out;
        ASSERT_TRUE(BeginNewFile(out, "target", FileKeep::Temporary));
        std::fputs("half", out.file);
    }
    EXPECT_FALSE(Exists("target.tmp"));
    EXPECT_EQ(test::ReadWholeFile(Path("target")), "old");

    // A directory in the way: the rename fails and nothing is left behind.
    fs::create_directory(Path("folder"));
    EXPECT_EQ(Write("folder", "new", FileReplace::Always, FileKeep::Temporary), NewFileResult::RenameFailed);
    EXPECT_TRUE(fs::is_directory(Path("folder")));
    EXPECT_FALSE(Exists("folder.tmp"));
    // A directory that does not exist: nothing can be begun.
    NewFile out;
    EXPECT_FALSE(BeginNewFile(out, (dir_.str() + "/missing/target").c_str(), FileKeep::Temporary));
    EXPECT_EQ(out.file, nullptr);
}

}  // namespace
}  // namespace varn
