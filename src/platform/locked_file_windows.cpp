#include <windows.h>

#include <algorithm>

#include "common/error.hpp"
#include "platform/busy_retry.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/locked_file.hpp"
#include "platform/owed_syncs.hpp"
#include "platform/paths.hpp"
#include "platform/windows_text.hpp"

// Tables are held by share modes, as Tempario's database engine holds them: an exclusive open
// denies every other program, a shared one lets others read but not write.
namespace quimbo::platform {

namespace {

HANDLE nativeOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Another program keeps part of the table locked (Tempario while it edits the table's rows).
Error lockedByOther(const std::filesystem::path& path) {
    return Error("La tabla " + pathToUtf8(path) +
                 " tiene una parte bloqueada por otro programa, seguramente Tempario. Cierre esa "
                 "tabla en Tempario (o espere a que termine con ella) y vuelva a intentarlo.");
}

Error writeFailure(const std::filesystem::path& path) {
    return Error("No se ha podido escribir en la tabla " + pathToUtf8(path) +
                 " (¿disco lleno o sin permiso de escritura?).");
}

HANDLE openTable(const std::filesystem::path& path, DWORD access, DWORD share) {
    return createFileRetrying(path, access, share, OPEN_EXISTING);
}

OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

}  // namespace

LockedFile::LockedFile(const std::filesystem::path& path, LockMode mode) : path_(path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw Error("No se puede abrir la tabla " + pathToUtf8(path) + ": es una carpeta.");
    }
    const DWORD share = mode == LockMode::Exclusive ? 0 : FILE_SHARE_READ;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))) {
        file = openTable(path, GENERIC_READ | GENERIC_WRITE, share);
    }
    writable_ = file != INVALID_HANDLE_VALUE;
    if (!writable_ &&
        (attributes & FILE_ATTRIBUTE_READONLY || GetLastError() == ERROR_ACCESS_DENIED)) {
        file = openTable(path, GENERIC_READ, share);
    }
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
            throw heldByAnotherProgram(path);
        }
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            throw Error("No se encuentra la tabla " + pathToUtf8(path) + ".");
        }
        throw Error("No se puede abrir la tabla " + pathToUtf8(path) + ".");
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

LockedFile::~LockedFile() {
    if (handle_ != -1) {
        CloseHandle(nativeOf(handle_));
    }
}

std::string LockedFile::readAll() const {
    std::string bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(nativeOf(handle_), &size) && size.QuadPart > 0) {
        bytes.reserve(static_cast<std::size_t>(size.QuadPart));  // no room beyond the file's
    }
    char buffer[65536];
    std::uint64_t offset = 0;
    for (;;) {
        DWORD got = 0;
        const bool read = retryWhileBusy(FileCall::Bytes, path_, [&] {
            OVERLAPPED position = at(offset);
            return ReadFile(nativeOf(handle_), buffer, sizeof buffer, &got, &position) != 0;
        });
        if (!read) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF) {
                return bytes;
            }
            if (error == ERROR_LOCK_VIOLATION) {
                throw lockedByOther(path_);
            }
            throw Error("No se puede leer la tabla " + pathToUtf8(path_) + ".");
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, got);
        offset += got;
    }
}

void LockedFile::writeAt(std::uint64_t offset, std::string_view bytes) {
    if (!writable_ || writeFaultInjected(path_, offset)) {
        throw writeFailure(path_);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD put = 0;
        const bool wrote = retryWhileBusy(FileCall::Bytes, path_, [&] {
            OVERLAPPED position = at(offset + done);
            return WriteFile(nativeOf(handle_), bytes.data() + done, chunk, &put, &position) != 0;
        });
        if (!wrote && GetLastError() == ERROR_LOCK_VIOLATION) {
            throw lockedByOther(path_);
        }
        if (!wrote || put == 0) {
            throw writeFailure(path_);
        }
        done += put;
    }
    written_ = true;
}

void LockedFile::flush() {
    // A file whose sync is owed is synced with its set, before it is moved into place.
    if (written_ && !(writable_ && syncOwed(path_)) &&
        (flushFaultInjected(path_) || !FlushFileBuffers(nativeOf(handle_)))) {
        throw writeFailure(path_);
    }
    written_ = false;
}

void requireNotHeldElsewhere(const std::filesystem::path& path) {
    // Sharing everything: only an open that denies others (an exclusive holder) refuses it, or
    // one that writes while this asks for read access alone.
    OwnedHandle probe(openTable(path, GENERIC_READ, FILE_SHARE_READ));
    if (!probe.valid() && GetLastError() == ERROR_SHARING_VIOLATION) {
        throw heldByAnotherProgram(path);
    }
}

}  // namespace quimbo::platform
