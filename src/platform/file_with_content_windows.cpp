#include <windows.h>

#include <algorithm>

#include "common/error.hpp"
#include "platform/busy_retry.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/file_with_content.hpp"
#include "platform/locked_file.hpp"
#include "platform/owed_syncs.hpp"
#include "platform/paths.hpp"
#include "platform/windows_text.hpp"

namespace quimbo::platform {

void createFileWithContent(const std::filesystem::path& path, const std::string& bytes,
                           NewFileSync sync) {
    OwnedHandle file(createFileRetrying(path, GENERIC_WRITE, 0, CREATE_ALWAYS));
    if (!file.valid()) {
        if (GetLastError() == ERROR_SHARING_VIOLATION) {
            throw heldByAnotherProgram(path);
        }
        throw Error("No se puede crear la tabla " + pathToUtf8(path) +
                    ". Compruebe que la carpeta existe y que tiene permiso de escritura.");
    }
    bool failed = writeFaultInjected(path, 0);
    std::size_t done = 0;
    while (!failed && done < bytes.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD put = 0;
        failed = !WriteFile(file.get(), bytes.data() + done, chunk, &put, nullptr) || put == 0;
        done += put;
    }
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
