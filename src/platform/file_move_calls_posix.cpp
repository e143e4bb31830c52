#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_move_calls.hpp"
#include "platform/side_by_side.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

namespace {

bool syncDescriptorOf(const fs::path& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    return (::close(descriptor) == 0) && synced;
}

// A directory that cannot be opened for syncing (some network file systems) is left to the
// system: the moves themselves have been made.
void syncEntriesOf(const fs::path& directory) {
    syncDescriptorOf(directory.empty() ? fs::path(".") : directory, O_RDONLY | O_DIRECTORY);
}

}  // namespace

// A file that nobody may write (marked read-only by its owner) is not replaced, whoever runs
// this: the same answer that Windows gives.
bool markedReadOnly(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool syncWholeFile(const fs::path& path) {
    return syncDescriptorOf(path, O_RDONLY);
}

bool renameFileOnto(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool renameFolder(const fs::path& from, const fs::path& to, FolderRename) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool copyFileOnto(const fs::path& from, const fs::path& to) {
    std::error_code error;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

FileRemoval deleteFile(const fs::path& path) {
    if (::unlink(path.c_str()) == 0) {
        return FileRemoval::Removed;
    }
    // A name too long was never there.
    return errno == ENOENT || errno == ENAMETOOLONG ? FileRemoval::Absent : FileRemoval::Refused;
}

void syncFolderEntries(const std::vector<fs::path>& directories) {
    runSideBySide(directories.size(), [&](std::size_t i) { syncEntriesOf(directories[i]); });
}

bool createFolderHidden(const fs::path& directory) {
    // A leading dot in its name already hides it.
    std::error_code error;
    fs::create_directory(directory, error);
    return fs::is_directory(directory, error);
}

}  // namespace quimbo::platform
