#include <windows.h>

#include <string>

#include "common/error.hpp"
#include "platform/busy_retry.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "platform/windows_text.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

namespace {

// Closes a directory search when it goes out of scope.
class Search {
  public:
    Search(const fs::path& folder, WIN32_FIND_DATAW& found)
        : handle_(FindFirstFileW(systemPath(folder / L"*").c_str(), &found)) {}
    ~Search() {
        if (valid()) {
            FindClose(handle_);
        }
    }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool next(WIN32_FIND_DATAW& found) { return FindNextFileW(handle_, &found) != 0; }

  private:
    HANDLE handle_;
};

bool isDotEntry(const wchar_t* name) {
    return std::wstring(name) == L"." || std::wstring(name) == L"..";
}

// Lists `folder`; false when it cannot be read. An empty folder lists nothing and is readable.
bool tryListFolder(const fs::path& folder, std::vector<fs::path>& entries) {
    WIN32_FIND_DATAW found{};
    Search search(folder, found);
    if (!search.valid()) {
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    do {
        if (!isDotEntry(found.cFileName)) {
            entries.push_back(folder / found.cFileName);
        }
    } while (search.next(found));
    return GetLastError() == ERROR_NO_MORE_FILES;
}

bool removeEntry(const fs::path& path, DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        SetFileAttributesW(systemPath(path).c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
    }
    // A junction or a symbolic link to a folder is removed as a folder: the link, not its target
    // (Wine keeps such a link as a Unix symbolic link, which only goes as a file).
    const std::wstring name = systemPath(path);
    return retryWhileBusy(FileCall::Delete, path, [&] {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            return RemoveDirectoryW(name.c_str()) != 0 ||
                   ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && DeleteFileW(name.c_str()) != 0);
        }
        return DeleteFileW(name.c_str()) != 0;
    });
}

}  // namespace

EntryKind entryKind(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return EntryKind::Missing;
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        return EntryKind::Link;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        return EntryKind::Folder;
    }
    return (attributes & FILE_ATTRIBUTE_DEVICE) ? EntryKind::Other : EntryKind::File;
}

bool mayCreate(const fs::path& entry) {
    if (createFaultInjected(entry)) {
        return false;
    }
    // The folder opened asking for the rights to add a file and a folder to it: the system checks
    // them (and a volume that takes no writes) without anything being made.
    const OwnedHandle folder(
        CreateFileW(systemPath(entry.parent_path()).c_str(), FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return folder.valid();
}

std::vector<fs::path> listFolder(const fs::path& folder) {
    std::vector<fs::path> entries;
    if (!tryListFolder(folder, entries)) {
        throw Error("No se puede leer la carpeta " + pathToUtf8(folder) +
                    ". Compruebe que existe y que tiene permiso para leerla.");
    }
    return entries;
}

bool removeOwnTree(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    if (removalFaultInjected(path)) {
        return false;
    }
    bool removed = true;
    const bool realFolder =
        (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (realFolder) {
        std::vector<fs::path> entries;
        removed = tryListFolder(path, entries);
        for (const fs::path& entry : entries) {
            removed = removeOwnTree(entry) && removed;
        }
    }
    return removeEntry(path, attributes) && removed;
}

}  // namespace quimbo::platform
