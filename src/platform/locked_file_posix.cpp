#include "platform/locked_file.hpp"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/error.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/owed_syncs.hpp"
#include "platform/paths.hpp"

namespace quimbo::platform {

namespace {

Error writeFailure(const std::filesystem::path& path) {
    return Error("No se ha podido escribir en la tabla " + pathToUtf8(path) +
                 " (¿disco lleno o sin permiso de escritura?).");
}

}  // namespace

LockedFile::LockedFile(const std::filesystem::path& path, LockMode mode) : path_(path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        throw Error("No se puede abrir la tabla " + pathToUtf8(path) + ": es una carpeta.");
    }
    handle_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    writable_ = handle_ >= 0;
    if (handle_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        handle_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (handle_ < 0) {
        if (errno == ENOENT) {
            throw Error("No se encuentra la tabla " + pathToUtf8(path) + ".");
        }
        throw Error("No se puede abrir la tabla " + pathToUtf8(path) + ".");
    }
    const int operation = (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    if (::flock(static_cast<int>(handle_), operation) != 0) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
        throw heldByAnotherProgram(path);
    }
}

LockedFile::~LockedFile() {
    if (handle_ >= 0) {
        ::flock(static_cast<int>(handle_), LOCK_UN);
        ::close(static_cast<int>(handle_));
    }
}

std::string LockedFile::readAll() const {
    std::string bytes;
    struct stat info {};
    if (::fstat(static_cast<int>(handle_), &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));  // no room beyond the file's
    }
    char buffer[65536];
    std::uint64_t offset = 0;
    for (;;) {
        const ssize_t got =
            ::pread(static_cast<int>(handle_), buffer, sizeof buffer, static_cast<off_t>(offset));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Error("No se puede leer la tabla " + pathToUtf8(path_) + ".");
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        offset += static_cast<std::uint64_t>(got);
    }
}

void LockedFile::writeAt(std::uint64_t offset, std::string_view bytes) {
    if (!writable_ || writeFaultInjected(path_, offset)) {
        throw writeFailure(path_);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(static_cast<int>(handle_), bytes.data() + done,
                                     bytes.size() - done, static_cast<off_t>(offset + done));
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw writeFailure(path_);
        }
        done += static_cast<std::size_t>(put);
    }
    written_ = true;
}

void LockedFile::flush() {
    // A file whose sync is owed is synced with its set, before it is moved into place; the disk
    // may start writing it now, while the next tables are built.
    if (written_ && writable_ && syncOwed(path_)) {
#ifdef __linux__
        ::sync_file_range(static_cast<int>(handle_), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    } else if (written_ && (flushFaultInjected(path_) ||
                            (::fsync(static_cast<int>(handle_)) != 0 && errno != EINVAL))) {
        throw writeFailure(path_);
    }
    written_ = false;
}

void requireNotHeldElsewhere(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    if (held) {
        throw heldByAnotherProgram(path);
    }
}

}  // namespace quimbo::platform
