// The file writer: a new file appears under its name only when complete, and
// a link planted at the name or at the temporary name is never written through.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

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
    ino_t Inode(const char* name) const {
        struct stat seen {};
        return ::lstat(Path(name).c_str(), &seen) == 0 ? seen.st_ino : 0;
    }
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

// A working copy written again goes into the file it replaced the time
// before, which waits under the temporary name; a shorter text is not
// followed by the rest of the longer one.
TEST_F(FileWriterTest, AWorkingCopyIsWrittenIntoTheFileItReplacedBefore) {
    ASSERT_EQ(Write("target", "the first text", FileReplace::Always, FileKeep::WorkingCopy), NewFileResult::Written);
    EXPECT_FALSE(Exists("target.tmp"));
    const ino_t first = Inode("target");
    ASSERT_EQ(Write("target", "the second", FileReplace::Always, FileKeep::WorkingCopy), NewFileResult::Written);
    const ino_t second = Inode("target");
    EXPECT_EQ(Inode("target.tmp"), first);
    EXPECT_EQ(test::ReadWholeFile(Path("target.tmp")), "the first text");
    ASSERT_EQ(Write("target", "third", FileReplace::Always, FileKeep::WorkingCopy), NewFileResult::Written);
    EXPECT_EQ(Inode("target"), first);
    EXPECT_EQ(Inode("target.tmp"), second);
    EXPECT_EQ(test::ReadWholeFile(Path("target")), "third");
    // Other files leave nothing beside them.
    ASSERT_EQ(Write("other", "old", FileReplace::Always, FileKeep::Temporary), NewFileResult::Written);
    ASSERT_EQ(Write("other", "new", FileReplace::Always, FileKeep::Temporary), NewFileResult::Written);
    EXPECT_FALSE(Exists("other.tmp"));
}

// Only a plain file with no other name is written into; a link, a second name
// of a file elsewhere or a pipe at the temporary name is replaced untouched,
// and a pipe without a reader does not stop the game.
TEST_F(FileWriterTest, NothingButAPlainSpareIsWrittenInto) {
    const struct {
        const char* what;
        void (*plant)(const fs::path& spare, const fs::path& outside);
    } cases[] = {
        {"a link", [](const fs::path& spare, const fs::path& outside) { fs::create_symlink(outside, spare); }},
        {"a second name", [](const fs::path& spare, const fs::path& outside) { fs::create_hard_link(outside, spare); }},
        {"a pipe", [](const fs::path& spare, const fs::path&) { ASSERT_EQ(::mkfifo(spare.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"target", "target.tmp", "outside"}) fs::remove(Path(name));
        test::WriteWholeFile(Path("outside"), "precious");
        test::WriteWholeFile(Path("target"), "old");
        c.plant(Path("target.tmp"), Path("outside"));
        EXPECT_EQ(Write("target", "new", FileReplace::Always, FileKeep::WorkingCopy), NewFileResult::Written);
        EXPECT_EQ(test::ReadWholeFile(Path("outside")), "precious");
        EXPECT_EQ(test::ReadWholeFile(Path("target")), "new");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path("target.tmp"))));
        EXPECT_EQ(test::ReadWholeFile(Path("target.tmp")), "old");
    }
}

// A write into the spare that fails (here at the file size limit, as on a
// full disk) leaves the working copy as it was and no spare.
TEST_F(FileWriterTest, AFailedWriteIntoTheSpareLosesNothing) {
    ASSERT_EQ(Write("target", "old", FileReplace::Always, FileKeep::WorkingCopy), NewFileResult::Written);
    ASSERT_EQ(Write("target", "kept", FileReplace::Always, FileKeep::WorkingCopy), NewFileResult::Written);
    ASSERT_TRUE(Exists("target.tmp"));
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const NewFileResult result = Write("target", std::string(5000, 'x'), FileReplace::Always, FileKeep::WorkingCopy);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, NewFileResult::WriteFailed);
    EXPECT_EQ(test::ReadWholeFile(Path("target")), "kept");
    EXPECT_FALSE(Exists("target.tmp"));
}

}  // namespace
}  // namespace varn
