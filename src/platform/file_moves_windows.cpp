#include <windows.h>

#include <system_error>

#include "common/error.hpp"
#include "platform/busy_retry.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/file_moves.hpp"
#include "platform/owed_syncs.hpp"
#include "platform/paths.hpp"
#include "platform/windows_text.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

namespace {

Error cannotCopy(const fs::path& from) {
    return Error("No se puede guardar una copia de " + pathToUtf8(from) +
                 " (¿disco lleno o sin permiso de escritura?).");
}

bool flushWholeFile(const fs::path& path) {
    OwnedHandle file(createFileRetrying(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING));
    return file.valid() && FlushFileBuffers(file.get()) != 0;
}

bool flushFile(const fs::path& path) {
    return !flushFaultInjected(path) && flushWholeFile(path);
}

bool moveRetrying(const fs::path& from, const fs::path& to, DWORD flags) {
    return retryWhileBusy(FileCall::Move, to,
                          [&] { return MoveFileExW(from.c_str(), to.c_str(), flags) != 0; });
}

// A file created whose sync is still owed is synced before it is moved (see
// createFileWithContent).
bool paidOwedSync(const fs::path& file) {
    if (!syncOwed(file)) {
        return true;
    }
    if (!flushFile(file)) {
        return false;
    }
    syncPaid(file);
    return true;
}

}  // namespace

bool renameReplacing(const fs::path& from, const fs::path& to) {
    // A file marked read-only is not replaced (said here as well: not every file system refuses
    // it). MOVEFILE_WRITE_THROUGH only waits for a move that copies between volumes; a rename on
    // one volume is as durable as the file system's journal makes it.
    const DWORD attributes = GetFileAttributesW(to.c_str());
    if ((attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) ||
        !paidOwedSync(from)) {
        return false;
    }
    if (!moveRetrying(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return false;
    }
    noteDiskEvent(DiskStep::Moved, from, to);
    return true;
}

void syncDirectories(const std::vector<fs::path>& directories) {
    for (const fs::path& directory : directories) {
        syncDirectory(directory);
    }
}

std::vector<fs::path> payOwedSyncs(const std::vector<fs::path>& files) {
    return payOwedSyncsWith(files, flushWholeFile);
}

void moveDirectory(const fs::path& from, const fs::path& to) {
    if (writeFaultInjected(to, 0) || !moveRetrying(from, to, MOVEFILE_WRITE_THROUGH)) {
        throw Error("No se puede mover la carpeta " + pathToUtf8(from) + " a " + pathToUtf8(to) +
                    ".");
    }
    noteDiskEvent(DiskStep::Moved, from, to);
    syncDirectory(to.parent_path());
}

bool moveFolderAside(const fs::path& from, const fs::path& to) {
    if (writeFaultInjected(to, 0) || !moveRetrying(from, to, 0)) {
        return false;
    }
    noteDiskEvent(DiskStep::Moved, from, to);
    return true;
}

void copyFileDurably(const fs::path& from, const fs::path& to) {
    if (writeFaultInjected(to, 0)) {
        throw cannotCopy(from);
    }
    const bool copied = retryWhileBusy(
        FileCall::Open, to, [&] { return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0; });
    if (!copied && GetLastError() == ERROR_LOCK_VIOLATION) {
        throw Error("La tabla " + pathToUtf8(from) +
                    " tiene una parte bloqueada por otro programa, seguramente Tempario. Cierre "
                    "esa tabla en Tempario (o espere a que termine con ella) y vuelva a "
                    "intentarlo.");
    }
    if (!copied || !flushFile(to)) {
        throw cannotCopy(from);
    }
}

bool removeFile(const fs::path& path) {
    bool removed = false;
    const bool gone = retryWhileBusy(FileCall::Delete, path, [&] {
        removed = DeleteFileW(path.c_str()) != 0;
        // A name too long for the system was never there.
        return removed || GetLastError() == ERROR_FILE_NOT_FOUND ||
               GetLastError() == ERROR_FILENAME_EXCED_RANGE;
    });
    if (removed) {
        noteDiskEvent(DiskStep::Removed, path);
    }
    return gone;
}

void syncDirectory(const fs::path& directory) {
    // Windows offers no call that syncs a folder's entries; NTFS journals them. The moment is
    // told all the same, so that the order of a replacement is the same on every system.
    noteDiskEvent(DiskStep::FolderSynced, directory);
}

void createHiddenDirectory(const fs::path& directory) {
    CreateDirectoryW(directory.c_str(), nullptr);
    const DWORD attributes = GetFileAttributesW(directory.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw Error("No se puede crear la carpeta " + pathToUtf8(directory) +
                    ". Compruebe que tiene permiso de escritura en " +
                    pathToUtf8(directory.parent_path()) + ".");
    }
    if (!(attributes & FILE_ATTRIBUTE_HIDDEN)) {
        SetFileAttributesW(directory.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
    }
}

}  // namespace quimbo::platform
