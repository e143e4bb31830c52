#include <windows.h>

#include "common/error.hpp"
#include "platform/busy_retry.hpp"
#include "platform/file_move_calls.hpp"
#include "platform/paths.hpp"
#include "platform/windows_text.hpp"

// Every call here is tried again for a few seconds while another program (a scanner, an indexer)
// holds one of its files for a moment.
namespace quimbo::platform {

namespace fs = std::filesystem;

namespace {

bool moveRetrying(const fs::path& from, const fs::path& to, DWORD flags) {
    return retryWhileBusy(FileCall::Move, to,
                          [&] { return MoveFileExW(from.c_str(), to.c_str(), flags) != 0; });
}

}  // namespace

// Said here as well as by the move: not every file system refuses to replace such a file.
bool markedReadOnly(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool syncWholeFile(const fs::path& path) {
    OwnedHandle file(createFileRetrying(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING));
    return file.valid() && FlushFileBuffers(file.get()) != 0;
}

// MOVEFILE_WRITE_THROUGH only waits for a move that copies between volumes; a rename on one
// volume is as durable as the file system's journal makes it.
bool renameFileOnto(const fs::path& from, const fs::path& to) {
    return moveRetrying(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool renameFolder(const fs::path& from, const fs::path& to, FolderRename kind) {
    return moveRetrying(from, to, kind == FolderRename::IntoPlace ? MOVEFILE_WRITE_THROUGH : 0);
}

bool copyFileOnto(const fs::path& from, const fs::path& to) {
    const bool copied = retryWhileBusy(
        FileCall::Open, to, [&] { return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0; });
    if (!copied && GetLastError() == ERROR_LOCK_VIOLATION) {
        throw Error("La tabla " + pathToUtf8(from) +
                    " tiene una parte bloqueada por otro programa, seguramente Tempario. Cierre "
                    "esa tabla en Tempario (o espere a que termine con ella) y vuelva a "
                    "intentarlo.");
    }
    return copied;
}

FileRemoval deleteFile(const fs::path& path) {
    bool removed = false;
    const bool gone = retryWhileBusy(FileCall::Delete, path, [&] {
        removed = DeleteFileW(path.c_str()) != 0;
        // A name too long for the system was never there.
        return removed || GetLastError() == ERROR_FILE_NOT_FOUND ||
               GetLastError() == ERROR_FILENAME_EXCED_RANGE;
    });
    if (removed) {
        return FileRemoval::Removed;
    }
    return gone ? FileRemoval::Absent : FileRemoval::Refused;
}

// Windows offers no call that syncs a folder's entries; NTFS journals them. The moment is told
// all the same (file_moves.cpp), so that the order of a replacement is the same on every system.
void syncFolderEntries(const std::vector<fs::path>&) {}

bool createFolderHidden(const fs::path& directory) {
    CreateDirectoryW(directory.c_str(), nullptr);
    const DWORD attributes = GetFileAttributesW(directory.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    if (!(attributes & FILE_ATTRIBUTE_HIDDEN)) {
        SetFileAttributesW(directory.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
    }
    return true;
}

}  // namespace quimbo::platform
