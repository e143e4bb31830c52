#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/busy_retry.hpp"
#include "platform/locked_file.hpp"
#include "platform/paths.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

void writeThroughDescriptor(const fs::path& target, const fs::path& temporary,
                            const std::function<bool(int descriptor)>& write) {
    // Hidden: a leading dot hides nothing here. Binary mode: in text mode the C runtime would
    // turn every line feed into CR LF.
    const HANDLE file = createFileRetrying(temporary, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_HIDDEN);
    const int descriptor =
        file == INVALID_HANDLE_VALUE
            ? -1
            : ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (file != INVALID_HANDLE_VALUE && descriptor < 0) {
        CloseHandle(file);
    }
    const Error failure("No se puede escribir el archivo " + pathToUtf8(target) +
                        ". Compruebe que la carpeta existe y que tiene permiso de escritura.");
    if (descriptor < 0) {
        throw failure;
    }
    bool written = false;
    try {
        written = write(descriptor);
    } catch (...) {
        ::_close(descriptor);  // an open file could not be removed
        throw;
    }
    bool ok = written && !writeFaultInjected(target, 0);
    ok = !flushFaultInjected(temporary) && ::_commit(descriptor) == 0 && ok;  // FlushFileBuffers
    ok = ::_close(descriptor) == 0 && ok;
    if (!ok) {
        throw failure;
    }
}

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
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, INT_MAX / 2);
        const int put = ::_write(descriptor, bytes.data() + done, static_cast<unsigned>(chunk));
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace quimbo::platform
