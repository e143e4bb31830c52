#include "exchange/exchange_session.hpp"

#include <system_error>

#include "common/error.hpp"
#include "exchange/working_set_replacement.hpp"
#include "export/remembered_levels.hpp"
#include "platform/file_moves.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "platform/temporary_files.hpp"

namespace quimbo::exchange {

namespace fs = std::filesystem;

namespace {

void requireExchangeDirectory(const fs::path& qtemp) {
    std::error_code error;
    if (!fs::is_directory(qtemp, error)) {
        throw Error("No existe la carpeta de intercambio de Tempario " +
                    platform::pathToUtf8(qtemp) +
                    ". Compruebe que Tempario está instalado y que la carpeta existe.");
    }
}

// Puts right what an interrupted run left: a replacement under way, and the temporary files of
// the program's own files that a killed write left (the journal, the remembered levels).
void putRight(const ExchangeFolder& folder) {
    putRightInterruptedReplacement(folder);
    platform::removeLeftoverTemporaries(folder.journal());
    platform::removeLeftoverTemporaries(folder.qtemp() / exporta::kNivelesRecordados);
}

}  // namespace

ExchangeSession::ExchangeSession(const fs::path& qtemp) : folder_(qtemp) {
    requireExchangeDirectory(qtemp);
    requireOwnEntriesReal(folder_);
    platform::createHiddenDirectory(folder_.own());
    lock_ = platform::RunLock::tryAcquire(folder_.lockFile());
    if (!lock_) {
        throw Error(
            "Otra conversión está usando ahora la carpeta de intercambio de Tempario " +
            platform::pathToUtf8(qtemp) +
            " (puede que haya otra ventana de TransQuimboSeneca abierta). Espere a que termine, "
            "o ciérrela, y vuelva a intentarlo. No se ha modificado nada.");
    }
    putRight(folder_);
}

void putRightAtStart(const fs::path& qtemp) {
    const ExchangeFolder folder(qtemp);
    requireOwnEntriesReal(folder);
    if (platform::entryKind(folder.own()) != platform::EntryKind::Folder) {
        return;
    }
    const auto lock = platform::RunLock::tryAcquire(folder.lockFile());
    if (lock) {
        putRight(folder);
    }
}

StagingFolder::StagingFolder(const ExchangeFolder& folder)
    : path_(folder.staging()), journal_(folder.journal()) {
    platform::removeOwnTree(path_);
    platform::createHiddenDirectory(path_);
}

StagingFolder::~StagingFolder() {
    // While a replacement's journal stands, its undo needs the new tables' folder.
    if (platform::entryKind(journal_) == platform::EntryKind::Missing) {
        platform::removeOwnTree(path_);
    }
}

}  // namespace quimbo::exchange
