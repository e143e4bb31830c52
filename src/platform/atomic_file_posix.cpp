#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/paths.hpp"
#include "platform/write_problem.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

void writeThroughDescriptor(const fs::path& target, const fs::path& temporary,
                            const std::function<bool(int descriptor)>& write) {
    std::error_code error = createFaultInjected(temporary);
    const int descriptor =
        error ? -1 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        if (!error) {
            error = std::error_code(errno, std::generic_category());
        }
        throw Error(cannotWriteText(target, error, WriteStage::Creating));
    }
    writeAndCloseDescriptor(target, temporary, descriptor, write, ::fsync, ::close);
}

void unhideTemporary(const fs::path&) {
    // The leading dot of its name hides it; the name goes with the move.
}

void hideTemporary(const fs::path&) {
    // The leading dot of its name hides it.
}

bool writeAllTo(int descriptor, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A write that stores nothing without an error is a disk that has no room left.
            noteWriteError(put < 0 ? std::error_code(errno, std::generic_category())
                                   : std::make_error_code(std::errc::no_space_on_device));
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace quimbo::platform
