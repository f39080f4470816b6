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
// crash either the old or the new one is there; reports need not wait for the
// disk. Working copies (level files) need not either, and are written again
// and again: the file one replaces stays under the temporary name, and the
// next write of the same name goes into it instead of into a file made anew,
// which spares the file system making and freeing a file for every write. It
// is only written into when it is a plain file of this user's that has no
// other name; anything else there is removed as a stale temporary file is.
// Whoever removes a working copy removes its spare too.
enum class FileKeep { Temporary, Durable, WorkingCopy };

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
    // The names are relative to `directory`, an open directory, or absolute
    // where it is -1.
    int directory = -1;
    std::string target;
    std::string temporary;
    FileKeep keep = FileKeep::Temporary;
    // The size of a spare written into, which may hold more than the new data.
    long long spareSize = -1;
    // Why the file could not be begun or finished (an errno value: a full
    // disk, a folder made read-only), 0 while nothing failed.
    int error = 0;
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
// False, with errno and `out.error` set and `out.file` null, when it cannot be
// created.
bool BeginNewFile(NewFile& out, const char* target, FileKeep keep);
// The same for `name` in the open directory `directory`.
bool BeginNewFileIn(NewFile& out, int directory, const char* name, FileKeep keep);

// Checks the stream, flushes it (and syncs a durable file), closes it and
// renames it over the target. On any failure the temporary file is removed,
// the target is as it was and `out.error` says why.
NewFileResult FinishNewFile(NewFile& out, FileReplace replace = FileReplace::Always);

// Closes and removes the temporary file; the target is untouched.
void AbandonNewFile(NewFile& out);

// Abandons every file still being written: the program's exit routine calls
// this, since a fatal error in the middle of a write leaves without unwinding.
void AbandonUnfinishedFiles();

}  // namespace varn
