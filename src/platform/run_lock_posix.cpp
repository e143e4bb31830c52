#include "platform/run_lock.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/error.hpp"
#include "platform/paths.hpp"

namespace quimbo::platform {

struct RunLock::Handle {
    int descriptor = -1;
    ~Handle() {
        if (descriptor >= 0) {
            ::close(descriptor);  // releases the lock
        }
    }
};

RunLock::RunLock(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

RunLock::~RunLock() = default;

std::unique_ptr<RunLock> RunLock::tryAcquire(const std::filesystem::path& lockFile) {
    auto handle = std::make_unique<Handle>();
    handle->descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (handle->descriptor < 0) {
        throw Error("No se puede abrir el archivo de control " + pathToUtf8(lockFile) +
                    ". Compruebe que tiene permiso de escritura en la carpeta.");
    }
    if (::flock(handle->descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return nullptr;
        }
        throw Error("No se puede bloquear el archivo de control " + pathToUtf8(lockFile) + ".");
    }
    return std::make_unique<RunLock>(std::move(handle));
}

RunLock::Existing RunLock::tryAcquireExisting(const std::filesystem::path& lockFile) {
    auto handle = std::make_unique<Handle>();
    handle->descriptor = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle->descriptor < 0) {
        if (errno == ENOENT) {
            return {};
        }
        throw Error("No se puede abrir el archivo de control " + pathToUtf8(lockFile) + ".");
    }
    if (::flock(handle->descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return {nullptr, true};
        }
        throw Error("No se puede bloquear el archivo de control " + pathToUtf8(lockFile) + ".");
    }
    return {std::make_unique<RunLock>(std::move(handle)), false};
}

}  // namespace quimbo::platform
