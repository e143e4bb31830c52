#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "common/error.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/file_with_content.hpp"
#include "platform/owed_syncs.hpp"
#include "platform/paths.hpp"

namespace quimbo::platform {

void createFileWithContent(const std::filesystem::path& path, const std::string& bytes,
                           NewFileSync sync) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        throw Error("No se puede crear la tabla " + pathToUtf8(path) +
                    ". Compruebe que la carpeta existe y que tiene permiso de escritura.");
    }
    std::size_t done = 0;
    bool failed = writeFaultInjected(path, 0);
    while (!failed && done < bytes.size()) {
        const ssize_t put = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        failed = put < 0;
        done += failed ? 0 : static_cast<std::size_t>(put);
    }
    failed = (::close(descriptor) != 0) || failed;
    if (failed) {
        throw Error("No se puede crear la tabla " + pathToUtf8(path) + ".");
    }
    // On disk before anyone moves it into place, an empty table as much as a full one: synced
    // once, when it is next closed after writing, or by the move.
    if (sync == NewFileSync::Owed) {
        owedSync(path);
    }
}

}  // namespace quimbo::platform
