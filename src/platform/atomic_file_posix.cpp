#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/locked_file.hpp"
#include "platform/paths.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

void writeThroughDescriptor(const fs::path& target, const fs::path& temporary,
                            const std::function<bool(int descriptor)>& write) {
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const Error failure("No se puede escribir el archivo " + pathToUtf8(target) +
                        ". Compruebe que la carpeta existe y que tiene permiso de escritura.");
    if (descriptor < 0) {
        throw failure;
    }
    bool written = false;
    try {
        written = write(descriptor);
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    bool ok = written && !writeFaultInjected(target, 0);
    ok = !flushFaultInjected(temporary) && ::fsync(descriptor) == 0 && ok;
    ok = ::close(descriptor) == 0 && ok;
    if (!ok) {
        throw failure;
    }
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
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace quimbo::platform
