// The one way the game writes a file (level files, saved games, logs, the
// highscore list, markers, defaults and reports). The data goes to a new file
// under a temporary name in the target's directory, created in one step that
// neither follows a link nor opens anything already there, and only the
// complete file is renamed over the target. So a link planted at either name
// is never written through (a link at the target is replaced, not followed),
// and a crash or a full disk never leaves a truncated file behind.
//
//   NewFile out;
//   if (!BeginNewFile(out, "name", FileKeep::Durable)) ...;
//   ... write to out.file ...
//   if (FinishNewFile(out) != NewFileResult::Written) ...;
#pragma once

#include <cstdio>
#include <string>

namespace varn {

// Durable files (saved games, the highscore list, the game's own data files)
// are synced to the disk before they replace the old file, so that after a
// crash either the old or the new one is there; level files and reports need
// not wait for the disk.
enum class FileKeep { Temporary, Durable };

// Whether the finished file may replace a file of the same name.
enum class FileReplace { Always, OnlyWhenMissing };

enum class NewFileResult {
    Written,        // the target holds the new data
    Existed,        // OnlyWhenMissing and the target was there; it is untouched
    WriteFailed,    // a write or the flush failed (disk full)
    CloseFailed,
    RenameFailed,
};

struct NewFile {
    std::FILE* file = nullptr;
    std::string target;
    std::string temporary;
    FileKeep keep = FileKeep::Temporary;
    NewFile() = default;
    // A file that was not finished is abandoned, so that no temporary file
    // outlives an error.
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
};

// The temporary name used for `target` (its name with ".tmp" added).
std::string TemporaryFileNameFor(const char* target);

// Creates the temporary file for `target` (relative to the current directory
// or absolute). A stale temporary file of an earlier run is removed first.
// False, with errno set and `out.file` null, when it cannot be created.
bool BeginNewFile(NewFile& out, const char* target, FileKeep keep);

// Checks the stream, flushes it (and syncs a durable file), closes it and
// renames it over the target. On any failure the temporary file is removed
// and the target is as it was.
NewFileResult FinishNewFile(NewFile& out, FileReplace replace = FileReplace::Always);

// Closes and removes the temporary file; the target is untouched.
void AbandonNewFile(NewFile& out);

// Abandons every file still being written: the program's exit routine calls
// this, since a fatal error in the middle of a write leaves without unwinding.
void AbandonUnfinishedFiles();

}  // namespace varn
