#include <windows.h>

#include "common/error.hpp"
#include "platform/busy_retry.hpp"
#include "platform/paths.hpp"
#include "platform/run_lock.hpp"
#include "platform/windows_text.hpp"

namespace quimbo::platform {

struct RunLock::Handle {
    OwnedHandle file;  // opened without sharing: the system closes it when the process ends
};

RunLock::RunLock(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

RunLock::~RunLock() = default;

std::unique_ptr<RunLock> RunLock::tryAcquire(const std::filesystem::path& lockFile) {
    auto handle = std::make_unique<Handle>();
    // A scanner may hold the file a moment; another run holds it for good.
    handle->file =
        OwnedHandle(createFileRetrying(lockFile, GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS));
    if (!handle->file.valid()) {
        if (GetLastError() == ERROR_SHARING_VIOLATION) {
            return nullptr;
        }
        throw Error("No se puede abrir el archivo de control " + pathToUtf8(lockFile) +
                    ". Compruebe que tiene permiso de escritura en la carpeta.");
    }
    return std::make_unique<RunLock>(std::move(handle));
}

RunLock::Existing RunLock::tryAcquireExisting(const std::filesystem::path& lockFile) {
    auto handle = std::make_unique<Handle>();
    // Opened for reading alone and without sharing: a run that opens it after is refused.
    handle->file = OwnedHandle(createFileRetrying(lockFile, GENERIC_READ, 0, OPEN_EXISTING));
    if (!handle->file.valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return {};
        }
        if (error == ERROR_SHARING_VIOLATION) {
            return {nullptr, true};
        }
        throw Error("No se puede abrir el archivo de control " + pathToUtf8(lockFile) + ".");
    }
    return {std::make_unique<RunLock>(std::move(handle)), false};
}

}  // namespace quimbo::platform
