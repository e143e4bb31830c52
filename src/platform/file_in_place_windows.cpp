/*
 * Rewrites an existing file through its handle on Windows. The read-only attribute and the write
 * hook are checked first. The file is then opened without creating it, written from offset 0, cut
 * to the new length and, unless WrittenBack is asked for, flushed. Any failed step throws the same
 * error naming the file.
 */
#include <windows.h>

#include "common/error.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/file_in_place.hpp"
#include "platform/paths.hpp"
#include "platform/windows_text.hpp"

namespace quimbo::platform {

void rewriteInPlace(const std::filesystem::path& file, const std::string& bytes, InPlaceSync sync) {
    const Error failure("No se puede escribir el archivo " + pathToUtf8(file) + ".");
    // A file marked read-only is not rewritten (said here as well: not every file system
    // refuses it).
    const DWORD attributes = GetFileAttributesW(systemPath(file).c_str());
    if (writeFaultInjected(file, 0) || attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_READONLY)) {
        throw failure;
    }
    // OPEN_EXISTING makes a missing file fail rather than be created. FILE_SHARE_READ lets other
    // programs read, but not write, while it is rewritten.
    OwnedHandle handle(CreateFileW(systemPath(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) {
        throw failure;
    }
    DWORD written = 0;
    // SetEndOfFile cuts at the position the write left. For an old content of 100 bytes and a new
    // one of 60, the last 40 bytes go. With WrittenBack, the && stops before FlushFileBuffers.
    const bool whole = WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                 &written, nullptr) != 0 &&
                       written == bytes.size() && SetEndOfFile(handle.get()) != 0 &&
                       (sync == InPlaceSync::WrittenBack || FlushFileBuffers(handle.get()) != 0);
    if (!whole) {
        throw failure;
    }
}

}  // namespace quimbo::platform
