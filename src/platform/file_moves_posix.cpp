#include "platform/fault_hooks.hpp"
#include "platform/file_moves.hpp"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/error.hpp"
#include "platform/owed_syncs.hpp"
#include "platform/paths.hpp"
#include "platform/side_by_side.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

namespace {

Error cannotCopy(const fs::path& from) {
    return Error("No se puede guardar una copia de " + pathToUtf8(from) +
                 " (¿disco lleno o sin permiso de escritura?).");
}

bool syncDescriptorOf(const fs::path& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    return (::close(descriptor) == 0) && synced;
}

// A file that nobody may write (marked read-only by its owner) is not replaced, whoever runs
// this: the same answer that Windows gives.
bool markedReadOnly(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// A file created whose sync is still owed is synced before it is moved (see
// createFileWithContent).
bool paidOwedSync(const fs::path& file) {
    if (!syncOwed(file)) {
        return true;
    }
    if (flushFaultInjected(file) || !syncDescriptorOf(file, O_RDONLY)) {
        return false;
    }
    syncPaid(file);
    return true;
}

}  // namespace

bool renameReplacing(const fs::path& from, const fs::path& to) {
    if (markedReadOnly(to) || !paidOwedSync(from) || ::rename(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    noteDiskEvent(DiskStep::Moved, from, to);
    return true;
}

std::vector<fs::path> payOwedSyncs(const std::vector<fs::path>& files) {
    return payOwedSyncsWith(files,
                            [](const fs::path& file) { return syncDescriptorOf(file, O_RDONLY); });
}

void moveDirectory(const fs::path& from, const fs::path& to) {
    if (writeFaultInjected(to, 0) || ::rename(from.c_str(), to.c_str()) != 0) {
        throw Error("No se puede mover la carpeta " + pathToUtf8(from) + " a " + pathToUtf8(to) +
                    ".");
    }
    noteDiskEvent(DiskStep::Moved, from, to);
    syncDirectory(to.parent_path());
}

bool moveFolderAside(const fs::path& from, const fs::path& to) {
    if (writeFaultInjected(to, 0) || ::rename(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    noteDiskEvent(DiskStep::Moved, from, to);
    return true;
}

void copyFileDurably(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (writeFaultInjected(to, 0) ||
        !fs::copy_file(from, to, fs::copy_options::overwrite_existing, error) ||
        flushFaultInjected(to) || !syncDescriptorOf(to, O_RDONLY)) {
        throw cannotCopy(from);
    }
}

bool removeFile(const fs::path& path) {
    if (::unlink(path.c_str()) == 0) {
        noteDiskEvent(DiskStep::Removed, path);
        return true;
    }
    return errno == ENOENT || errno == ENAMETOOLONG;  // a name too long was never there
}

namespace {

// A directory that cannot be opened for syncing (some network file systems) is left to the
// system: the moves themselves have been made.
void syncEntriesOf(const fs::path& directory) {
    syncDescriptorOf(directory.empty() ? fs::path(".") : directory, O_RDONLY | O_DIRECTORY);
}

}  // namespace

void syncDirectory(const fs::path& directory) {
    noteDiskEvent(DiskStep::FolderSynced, directory);
    syncEntriesOf(directory);
}

void syncDirectories(const std::vector<fs::path>& directories) {
    for (const fs::path& directory : directories) {
        noteDiskEvent(DiskStep::FolderSynced, directory);  // told in order, as one by one
    }
    runSideBySide(directories.size(), [&](std::size_t i) { syncEntriesOf(directories[i]); });
}

void createHiddenDirectory(const fs::path& directory) {
    std::error_code error;
    fs::create_directory(directory, error);
    if (!fs::is_directory(directory, error)) {
        throw Error("No se puede crear la carpeta " + pathToUtf8(directory) +
                    ". Compruebe que tiene permiso de escritura en " +
                    pathToUtf8(directory.parent_path()) + ".");
    }
}

}  // namespace quimbo::platform
