#include "core/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace varn {

namespace {

// Files being written at this moment; a handful at most (a level file and a
// report written by the error that struck while it was open).
constexpr int kMaxOpenNewFiles = 8;
NewFile* openNewFiles[kMaxOpenNewFiles] = {};

void Track(NewFile* file) {
    for (NewFile*& slot : openNewFiles)
        if (slot == nullptr) {
            slot = file;
            return;
        }
}

void Untrack(NewFile* file) {
    for (NewFile*& slot : openNewFiles)
        if (slot == file) slot = nullptr;
}

// The directory the names of `out` are relative to, for the *at calls.
int At(const NewFile& out) { return out.directory >= 0 ? out.directory : AT_FDCWD; }

// The directory part of a path, "." for a bare name.
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A rename is only on the disk once its directory is: synced as well for
// durable files. A directory that cannot be opened for this changes nothing.
void SyncDirectoryOf(const NewFile& out) {
    if (out.directory >= 0) {
        ::fsync(out.directory);
        return;
    }
    const int fd = ::open(DirectoryOf(out.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void RemoveTemporary(const NewFile& out) { ::unlinkat(At(out), out.temporary.c_str(), 0); }

// The spare a working copy left under the temporary name, open for writing
// over; -1 when there is none fit for it. Opening never follows a link, and
// neither waits at a pipe nor takes a terminal; only a plain file of this
// user's with no other name is kept.
int OpenSpare(NewFile& out) {
    const int fd = ::openat(At(out), out.temporary.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat seen;
    if (::fstat(fd, &seen) == 0 && S_ISREG(seen.st_mode) && seen.st_nlink == 1 && seen.st_uid == ::geteuid()) {
        out.spareSize = static_cast<long long>(seen.st_size);
        return fd;
    }
    ::close(fd);
    return -1;
}

// Puts the temporary file in place of a missing target: a hard link fails
// when anything (a link included) holds the name, so no file is replaced.
// Where the file system has no hard links, a look at the name decides.
NewFileResult LinkIntoPlace(NewFile& out) {
    const int at = At(out);
    if (::linkat(at, out.temporary.c_str(), at, out.target.c_str(), 0) == 0) {
        RemoveTemporary(out);
        return NewFileResult::Written;
    }
    struct stat seen;
    if (errno == EEXIST || ::fstatat(at, out.target.c_str(), &seen, AT_SYMLINK_NOFOLLOW) == 0) {
        RemoveTemporary(out);
        return NewFileResult::Existed;
    }
    if (::renameat(at, out.temporary.c_str(), at, out.target.c_str()) == 0) return NewFileResult::Written;
    out.error = errno;
    RemoveTemporary(out);
    return NewFileResult::RenameFailed;
}

// Puts the temporary file in place of the target, whatever holds its name.
// A regular file there is swapped with the new one and then removed (or, for
// a working copy, kept as the spare): on a file system that hands the blocks
// of a file replaced by a rename to the disk at once, the swap leaves them to
// the usual write-back, and the target is still replaced in one step. Where
// no swap can be made, a rename does it.
bool ReplaceTarget(const NewFile& out) {
    const int at = At(out);
#ifdef RENAME_EXCHANGE
    struct stat seen;
    if (::fstatat(at, out.target.c_str(), &seen, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(seen.st_mode) &&
        ::renameat2(at, out.temporary.c_str(), at, out.target.c_str(), RENAME_EXCHANGE) == 0) {
        if (out.keep != FileKeep::WorkingCopy) RemoveTemporary(out);
        return true;
    }
#endif
    // Systems without the swap (the BSDs, macOS) replace by a rename alone.
    return ::renameat(at, out.temporary.c_str(), at, out.target.c_str()) == 0;
}

// Names are kept absolute: the error path changes the current directory
// before it abandons what was being written.
std::string AbsolutePath(const char* path) {
    if (path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
    std::string full = cwd;
    if (full.back() != '/') full += '/';
    return full + path;
}

}  // namespace

NewFile::~NewFile() { AbandonNewFile(*this); }

std::string TemporaryFileNameFor(const char* target) { return std::string(target) + ".tmp"; }

namespace {

// Opens the temporary file of `out`, whose names are set: the spare of a
// working copy, or a file made anew.
bool OpenTemporary(NewFile& out) {
    out.error = 0;
    int fd = out.keep == FileKeep::WorkingCopy ? OpenSpare(out) : -1;
    if (fd < 0) {
        // Removing a name never follows a link; whatever holds the name after
        // that makes the exclusive creation fail.
        RemoveTemporary(out);
        fd = ::openat(At(out), out.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            out.error = errno;
            return false;
        }
    }
    out.file = ::fdopen(fd, "wb");
    if (out.file == nullptr) {
        const int error = errno;
        ::close(fd);
        RemoveTemporary(out);
        errno = out.error = error;
        return false;
    }
    Track(&out);
    return true;
}

}  // namespace

bool BeginNewFile(NewFile& out, const char* target, FileKeep keep) {
    AbandonNewFile(out);
    out.directory = -1;
    out.target = AbsolutePath(target);
    out.temporary = TemporaryFileNameFor(out.target.c_str());
    out.keep = keep;
    out.spareSize = -1;
    return OpenTemporary(out);
}

bool BeginNewFileIn(NewFile& out, int directory, const char* name, FileKeep keep) {
    AbandonNewFile(out);
    out.directory = directory;
    out.target = name;
    out.temporary = TemporaryFileNameFor(name);
    out.keep = keep;
    out.spareSize = -1;
    return OpenTemporary(out);
}

NewFileResult FinishNewFile(NewFile& out, FileReplace replace) {
    if (out.file == nullptr) return NewFileResult::WriteFailed;
    std::FILE* file = out.file;
    out.file = nullptr;
    Untrack(&out);
    // Every step that fails keeps its reason.
    const auto failed = [&out] {
        out.error = errno != 0 ? errno : EIO;
        return false;
    };
    bool written = true;
    if (std::ferror(file) != 0) {
        // A write failed earlier and the file misses what it held; flushing
        // again tries what is left in the buffer, and so finds the reason anew.
        std::clearerr(file);
        errno = EIO;  // the reason when nothing is left to try
        std::fflush(file);
        written = failed();
    }
    written = written && (std::fflush(file) == 0 || failed());
    // A spare may hold more than was written over it.
    if (written && out.spareSize >= 0) {
        const off_t size = ::ftello(file);
        written = (size >= 0 && (size >= out.spareSize || ::ftruncate(::fileno(file), size) == 0)) || failed();
    }
    if (written && out.keep == FileKeep::Durable && ::fsync(::fileno(file)) != 0) written = failed();
    const bool closed = std::fclose(file) == 0;
    if (written && !closed) failed();
    if (!written || !closed) {
        RemoveTemporary(out);
        return written ? NewFileResult::CloseFailed : NewFileResult::WriteFailed;
    }
    NewFileResult result = NewFileResult::Written;
    if (replace == FileReplace::OnlyWhenMissing) {
        result = LinkIntoPlace(out);
    } else if (!ReplaceTarget(out)) {
        failed();
        RemoveTemporary(out);
        result = NewFileResult::RenameFailed;
    }
    if (result == NewFileResult::Written && out.keep == FileKeep::Durable) SyncDirectoryOf(out);
    return result;
}

void AbandonNewFile(NewFile& out) {
    if (out.file == nullptr) return;
    Untrack(&out);
    std::fclose(out.file);
    out.file = nullptr;
    RemoveTemporary(out);
}

void AbandonUnfinishedFiles() {
    for (NewFile* slot : openNewFiles)
        if (slot != nullptr) AbandonNewFile(*slot);
}

}  // namespace varn
