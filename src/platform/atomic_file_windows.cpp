#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/locked_file.hpp"
#include "platform/paths.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

void writeThroughDescriptor(const fs::path& target, const fs::path& temporary,
                            const std::function<bool(int descriptor)>& write) {
    // Binary mode: in text mode the C runtime would turn every line feed into CR LF.
    const int descriptor =
        ::_wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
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
    ok = ::_commit(descriptor) == 0 && ok;  // FlushFileBuffers underneath
    ok = ::_close(descriptor) == 0 && ok;
    if (!ok) {
        throw failure;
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
