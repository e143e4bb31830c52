#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/file_in_place.hpp"
#include "platform/paths.hpp"

namespace quimbo::platform {

void rewriteInPlace(const std::filesystem::path& file, const std::string& bytes, InPlaceSync sync) {
    const Error failure("No se puede escribir el archivo " + pathToUtf8(file) + ".");
    // A file that nobody may write (marked read-only by its owner) is not rewritten, whoever runs
    // this: the same answer that Windows gives.
    struct stat info {};
    if (writeFaultInjected(file, 0) || ::stat(file.c_str(), &info) != 0 ||
        (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        throw failure;
    }
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
        throw failure;
    }
    const bool written = writeAllTo(descriptor, bytes) &&
                         ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 &&
                         (sync == InPlaceSync::WrittenBack || ::fsync(descriptor) == 0);
    if (::close(descriptor) != 0 || !written) {
        throw failure;
    }
}

}  // namespace quimbo::platform
