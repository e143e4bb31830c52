/*
 * Windows side of the all-or-nothing file writing. The temporary is created with CreateFileW, with
 * retries while another program holds it, and marked hidden. Its handle is turned into a C runtime
 * descriptor in binary mode, and the shared writeAndCloseDescriptor then writes, commits and
 * closes it. The hide and unhide helpers switch only the hidden attribute, and writeAllTo writes
 * in chunks that an int count can hold.
 */
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <system_error>

#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/busy_retry.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/paths.hpp"
#include "platform/write_problem.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

void writeThroughDescriptor(const fs::path& target, const fs::path& temporary,
                            const std::function<bool(int descriptor)>& write) {
    // Hidden: a leading dot hides nothing here. Binary mode: in text mode the C runtime would
    // turn every line feed into CR LF.
    std::error_code error = createFaultInjected(temporary);
    // FILE_SHARE_READ lets others read the temporary but not write it, and CREATE_ALWAYS truncates
    // any file already of that name.
    const HANDLE file = error ? INVALID_HANDLE_VALUE
                              : createFileRetrying(temporary, GENERIC_WRITE, FILE_SHARE_READ,
                                                   CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN);
    // An injected fault's error is kept; otherwise the system's error is read right after the
    // failed call.
    if (file == INVALID_HANDLE_VALUE && !error) {
        error = std::error_code(static_cast<int>(GetLastError()), std::system_category());
    }
    // Once _open_osfhandle succeeds, the descriptor owns the handle, so closing the descriptor
    // closes the handle.
    const int descriptor =
        file == INVALID_HANDLE_VALUE
            ? -1
            : ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_WRONLY | _O_BINARY);
    // When the wrapping fails, the handle is still ours and is closed here so that no open file is
    // left behind.
    if (file != INVALID_HANDLE_VALUE && descriptor < 0) {
        CloseHandle(file);
    }
    if (descriptor < 0) {
        throw Error(cannotWriteText(target, error, WriteStage::Creating));
    }
    // _commit is FlushFileBuffers; a file left open could not be removed.
    writeAndCloseDescriptor(target, temporary, descriptor, write, ::_commit, ::_close);
}

// Nothing changes when the attributes cannot be read or the file is already shown; every other
// attribute is kept.
void unhideTemporary(const fs::path& temporary) {
    const DWORD attributes = GetFileAttributesW(temporary.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN)) {
        SetFileAttributesW(temporary.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_HIDDEN});
    }
}

void hideTemporary(const fs::path& temporary) {
    const DWORD attributes = GetFileAttributesW(temporary.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_HIDDEN)) {
        SetFileAttributesW(temporary.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
    }
}

bool writeAllTo(int descriptor, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // _write takes an unsigned count and returns an int, so each call is capped at INT_MAX / 2
        // bytes.
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, INT_MAX / 2);
        const int put = ::_write(descriptor, bytes.data() + done, static_cast<unsigned>(chunk));
        if (put <= 0) {
            // The C runtime gives a full disk as ENOSPC; nothing stored without an error is one.
            noteWriteError(put < 0 ? std::error_code(errno, std::generic_category())
                                   : std::make_error_code(std::errc::no_space_on_device));
            return false;
        }
        // A short write just moves on, and the next call writes the rest.
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace quimbo::platform
