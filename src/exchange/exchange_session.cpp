#include "exchange/exchange_session.hpp"

#include <system_error>

#include "common/error.hpp"
#include "exchange/working_set_replacement.hpp"
#include "platform/file_moves.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "platform/temporary_files.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::exchange {

namespace fs = std::filesystem;

namespace {

Error cannotWorkIn(const fs::path& qtemp) {
    return Error("No se puede trabajar en la carpeta de intercambio de Tempario " +
                 platform::pathToUtf8(qtemp) +
                 ". Compruebe que tiene permiso de escritura en ella. No se ha modificado nada.");
}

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
std::optional<std::string> putRight(const ExchangeFolder& folder) {
    auto warning = putRightInterruptedReplacement(folder);
    platform::removeLeftoverTemporaries(folder.journal());
    platform::removeLeftoverTemporaries(folder.qtemp() / tempario::kRememberedLevels);
    return warning;
}

// The program's own folder, created hidden; a failure names the exchange directory.
void createOwnFolder(const ExchangeFolder& folder) {
    try {
        platform::createHiddenDirectory(folder.own());
    } catch (const Error&) {
        throw cannotWorkIn(folder.qtemp());
    }
}

std::unique_ptr<platform::RunLock> tryLock(const ExchangeFolder& folder) {
    try {
        return platform::RunLock::tryAcquire(folder.lockFile());
    } catch (const Error&) {
        throw cannotWorkIn(folder.qtemp());
    }
}

Error anotherRun(const fs::path& qtemp) {
    return Error(
        "Otra conversión está usando ahora la carpeta de intercambio de Tempario " +
        platform::pathToUtf8(qtemp) +
        " (puede que haya otra ventana de TransQuimboSeneca abierta). Espere a que termine, "
        "o ciérrela, y vuelva a intentarlo. No se ha modificado nada.");
}

// A rehearsal's hold: the run lock taken where its file is, never made.
std::unique_ptr<platform::RunLock> lockWithoutWriting(const ExchangeFolder& folder) {
    platform::RunLock::Existing existing;
    try {
        existing = platform::RunLock::tryAcquireExisting(folder.lockFile());
    } catch (const Error&) {
        throw cannotWorkIn(folder.qtemp());
    }
    if (existing.heldElsewhere) {
        throw anotherRun(folder.qtemp());
    }
    return std::move(existing.lock);
}

// The working set that a run would find once what an interrupted one left is put right, copied
// into `copy` by the names it has in the exchange directory.
void copyWorkingSetFound(const ExchangeFolder& folder, const fs::path& copy) {
    for (const FoundFile& file : workingSetAfterPuttingRight(folder)) {
        std::error_code error;
        if (!fs::copy_file(file.lies, copy / file.name, error)) {
            throw Error("No se puede leer la tabla de trabajo " +
                        platform::pathToUtf8(folder.qtemp() / file.name) + ": " + error.message() +
                        ". No se ha modificado nada.");
        }
    }
}

}  // namespace

ExchangeSession::ExchangeSession(const fs::path& qtemp, SessionUse use)
    : folder_(qtemp), use_(use), tablesFound_(qtemp) {
    requireExchangeDirectory(qtemp);
    requireOwnEntriesReal(folder_);
    if (use == SessionUse::Rehearse) {
        // What the run would make first: its own folder, else its staging folder inside it.
        const bool ownThere = platform::entryKind(folder_.own()) == platform::EntryKind::Folder;
        if (!platform::mayCreate(ownThere ? folder_.staging() : folder_.own())) {
            throw cannotWorkIn(qtemp);
        }
        lock_ = lockWithoutWriting(folder_);
        // A table that Tempario holds is refused as the run will refuse it, not as unreadable.
        requireWorkingTablesFree(qtemp);
        copy_ = std::make_unique<platform::PrivateFolder>();
        copyWorkingSetFound(folder_, copy_->path());
        tablesFound_ = copy_->path();
        // Without a lock's file to hold, a run that began meanwhile has made one.
        if (!lock_ && platform::entryKind(folder_.lockFile()) != platform::EntryKind::Missing) {
            throw anotherRun(qtemp);
        }
        return;
    }
    createOwnFolder(folder_);
    lock_ = tryLock(folder_);
    if (!lock_) {
        throw anotherRun(qtemp);
    }
    tidyUpWarning_ = putRight(folder_);
}

ExchangeSession::~ExchangeSession() = default;

std::optional<std::string> putRightAtStart(const fs::path& qtemp) {
    const ExchangeFolder folder(qtemp);
    requireOwnEntriesReal(folder);
    if (platform::entryKind(folder.own()) != platform::EntryKind::Folder) {
        return std::nullopt;
    }
    const auto lock = tryLock(folder);
    return lock ? putRight(folder) : std::nullopt;
}

StagingFolder::StagingFolder(const ExchangeFolder& folder) {
    take(folder);
}

StagingFolder::StagingFolder(const ExchangeSession& session) {
    if (session.use() == SessionUse::Replace) {
        take(session.folder());
        return;
    }
    apart_ = std::make_unique<platform::PrivateFolder>();
    path_ = apart_->path();
}

void StagingFolder::take(const ExchangeFolder& folder) {
    path_ = folder.staging();
    journal_ = folder.journal();
    platform::removeOwnTree(path_);
    try {
        platform::createHiddenDirectory(path_);
    } catch (const Error&) {
        throw cannotWorkIn(folder.qtemp());
    }
}

StagingFolder::~StagingFolder() {
    // While a replacement's journal stands, its undo needs the new tables' folder.
    if (!apart_ && platform::entryKind(journal_) == platform::EntryKind::Missing) {
        platform::removeOwnTree(path_);
    }
}

}  // namespace quimbo::exchange
