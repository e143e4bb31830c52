#pragma once

// Windows only: file calls tried again while another program holds the file for a moment, as
// antivirus scanners, indexers, backup and sync programs do with every new or changed file.
#include <windows.h>

#include <filesystem>
#include <functional>

#include "platform/fault_hooks.hpp"

namespace quimbo::platform {

// Runs `call` (true when it succeeded; on failure the system's error is GetLastError()) and runs it
// again, waiting longer each time, while it fails because another program holds `path` for a
// moment: a sharing violation, a lock violation, or an access denied on a file that is being
// deleted (or, for a move or a delete, on an entry not marked read-only). After a few seconds of
// that it gives up and returns false with that last error; any other error returns at once.
bool retryWhileBusy(FileCall what, const std::filesystem::path& path,
                    const std::function<bool()>& call);

// CreateFileW tried again as above; INVALID_HANDLE_VALUE with GetLastError() when it failed.
HANDLE createFileRetrying(const std::filesystem::path& path, DWORD access, DWORD share,
                          DWORD disposition, DWORD flags = FILE_ATTRIBUTE_NORMAL);

}  // namespace quimbo::platform
