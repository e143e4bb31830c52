#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "common/error.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

EntryKind entryKind(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return EntryKind::Missing;
    }
    if (S_ISLNK(info.st_mode)) {
        return EntryKind::Link;
    }
    if (S_ISDIR(info.st_mode)) {
        return EntryKind::Folder;
    }
    return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
}

bool mayCreate(const fs::path& entry) {
    if (createFaultInjected(entry)) {
        return false;
    }
    return ::access(entry.parent_path().c_str(), W_OK | X_OK) == 0;
}

std::vector<fs::path> listFolder(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    if (error) {
        throw Error("No se puede leer la carpeta " + pathToUtf8(folder) +
                    ". Compruebe que existe y que tiene permiso para leerla.");
    }
    return entries;
}

bool removeOwnTree(const fs::path& path) {
    // remove_all takes a link for what it is and never descends through one.
    if (removalFaultInjected(path)) {
        return false;
    }
    std::error_code error;
    fs::remove_all(path, error);
    return !error && entryKind(path) == EntryKind::Missing;
}

}  // namespace quimbo::platform
