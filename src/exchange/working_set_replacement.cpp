#include "exchange/working_set_replacement.hpp"

#include <system_error>
#include <vector>

#include "common/error.hpp"
#include "exchange/replacement_journal.hpp"
#include "exchange/step_back_note.hpp"
#include "platform/atomic_file.hpp"
#include "platform/file_moves.hpp"
#include "platform/locked_file.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "text/case_folding.hpp"

namespace quimbo::exchange {

namespace fs = std::filesystem;

namespace {

bool present(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error);
}

// Our own folders are removed without following a link out of them. What cannot be removed now
// is tried again at the next start; it never stops a run.
bool removeTree(const fs::path& folder) {
    return platform::removeOwnTree(folder);
}

// A table that the step back keeps by copy must be a file of its own: never the bytes of whatever
// a link points to.
void requireRegularTable(const fs::path& file) {
    if (platform::entryKind(file) != platform::EntryKind::File) {
        throw Error(
            "La tabla de trabajo " + platform::pathToUtf8(file) +
            " no es un archivo normal sino un enlace a otro lugar (u otra cosa), así que no "
            "se puede guardar una copia de ella. Sustitúyala por la tabla misma. No se ha "
            "modificado nada.");
    }
}

fs::path from(const ExchangeFolder& folder, const Move& move) {
    return (move.kind == Move::Kind::Out ? folder.qtemp() : folder.staging()) / move.fileName;
}

fs::path to(const ExchangeFolder& folder, const Move& move) {
    return (move.kind == Move::Kind::Out ? folder.replacing() : folder.qtemp()) / move.fileName;
}

// The moves that put the staged set in place; the tables kept as they are are copied aside
// now, so that the step back holds the whole set. `asideFiles` receives the names of every file
// that the step back will hold.
std::vector<Move> planMoves(const ExchangeFolder& folder, WhenNotStaged whenNotStaged,
                            std::vector<std::string>& asideFiles) {
    std::vector<Move> moves;
    for (const std::string& table : workingTableNames()) {
        const auto staged = filesOfTable(folder.staging(), table);
        const auto current = filesOfTable(folder.qtemp(), table);
        if (staged.empty() && whenNotStaged == WhenNotStaged::Keep) {
            for (const fs::path& file : current) {
                requireRegularTable(file);
                platform::copyFileDurably(file, folder.replacing() / file.filename());
                asideFiles.push_back(platform::pathToUtf8(file.filename()));
            }
            continue;
        }
        for (const fs::path& file : current) {
            moves.push_back({Move::Kind::Out, file.filename()});
            asideFiles.push_back(platform::pathToUtf8(file.filename()));
        }
        for (const fs::path& file : staged) {
            moves.push_back({Move::Kind::In, file.filename()});
        }
    }
    return moves;
}

// Whether a move was made, told from where its file is now. A table's file is moved in only
// after the file it replaces was moved out, so a file of the exchange directory is the new one
// only when the old one of that name is aside (or there was none): this never takes an old table
// for a new one, even when the staging folder is gone.
bool wasMade(const ExchangeFolder& folder, const ReplacementJournal& journal, const Move& move) {
    if (!present(to(folder, move)) || present(from(folder, move))) {
        return false;
    }
    if (move.kind == Move::Kind::Out) {
        return true;
    }
    const std::string name = text::foldCase(platform::pathToUtf8(move.fileName));
    for (const Move& out : journal.moves) {
        if (out.kind == Move::Kind::Out &&
            text::foldCase(platform::pathToUtf8(out.fileName)) == name) {
            return present(to(folder, out));
        }
    }
    return true;
}

// Walks the moves back, last first; a move that was not made is passed over. The two folders
// the moves went between are made again when they are gone, so that what remains is put back.
void undoMoves(const ExchangeFolder& folder, const ReplacementJournal& journal) {
    platform::createHiddenDirectory(folder.staging());
    platform::createHiddenDirectory(folder.replacing());
    for (auto move = journal.moves.rbegin(); move != journal.moves.rend(); ++move) {
        if (wasMade(folder, journal, *move)) {
            platform::moveFileReplacing(to(folder, *move), from(folder, *move));
        }
    }
    std::error_code ignored;
    fs::remove(folder.journal(), ignored);
    platform::syncDirectory(folder.own());
    removeTree(folder.replacing());
    removeTree(folder.staging());
}

// The old step back goes; what of it cannot be removed now (a file that some program holds) is
// moved out of the way and removed at a later start, so that it never blocks a run.
void setAsideOldStepBack(const ExchangeFolder& folder) {
    if (removeTree(folder.stepBack())) {
        return;
    }
    removeTree(folder.discarded());
    try {
        platform::moveDirectory(folder.stepBack(), folder.discarded());
    } catch (const Error&) {
        // left where it is; the new step back is then dropped
    }
}

// When the step back cannot take its place: the run that made the replacement leaves it to the
// next start (the journal stays); the next start gives it up rather than block every run.
enum class IfStepBackFails { LeaveToNextStart, GiveUp };

// After the replacement was made: what was put aside becomes the step back. Each action can be
// repeated, so an interrupted tidying up is finished by the next start.
void finishReplacement(const ExchangeFolder& folder, IfStepBackFails ifFails) {
    if (present(folder.replacing())) {
        setAsideOldStepBack(folder);
        try {
            platform::moveDirectory(folder.replacing(), folder.stepBack());
        } catch (const Error&) {
            if (ifFails == IfStepBackFails::LeaveToNextStart) {
                throw;
            }
            removeTree(folder.replacing());  // the tables are in place; only the step back is lost
        }
    }
    removeTree(folder.staging());
    std::error_code ignored;
    fs::remove(folder.journal(), ignored);
    platform::syncDirectory(folder.own());
}

Error undoFailed(const std::string& cause, const std::string& undoProblem) {
    return Error("No se han podido reponer las tablas de trabajo de Tempario (" + cause +
                 "; al deshacer: " + undoProblem +
                 "). Se repondrán solas la próxima vez que se abra TransQuimboSeneca o quimbo; "
                 "hasta entonces, no abra Tempario.");
}

}  // namespace

void requireWorkingTablesFree(const fs::path& qtemp) {
    for (const std::string& table : workingTableNames()) {
        for (const fs::path& file : filesOfTable(qtemp, table)) {
            platform::requireNotHeldElsewhere(file);
        }
    }
}

void requireStaged(const ExchangeFolder& folder, const std::vector<std::string>& tables) {
    std::string missing;
    for (const std::string& table : tables) {
        if (!platform::findFileIgnoringCase(folder.staging(), table + ".DBF")) {
            missing += (missing.empty() ? "" : ", ") + table;
        }
    }
    if (!missing.empty()) {
        throw Error(
            "No se han podido preparar todas las tablas nuevas en la carpeta de "
            "intercambio " +
            platform::pathToUtf8(folder.qtemp()) + " (faltan " + missing +
            "). Compruebe que queda sitio en el disco y que la ruta de la carpeta no es "
            "demasiado larga. No se ha modificado ninguna tabla de trabajo de Tempario.");
    }
}

void replaceWorkingTables(const ExchangeFolder& folder, WhenNotStaged whenNotStaged,
                          const std::string& stepBackNote) {
    requireWorkingTablesFree(folder.qtemp());
    removeTree(folder.replacing());
    platform::createHiddenDirectory(folder.replacing());
    ReplacementJournal journal;
    try {
        std::vector<std::string> asideFiles;
        journal.moves = planMoves(folder, whenNotStaged, asideFiles);
        platform::writeFileAtomically(folder.replacing() / "LEAME.txt",
                                      toText(StepBackNote{stepBackNote, asideFiles}));
        platform::syncDirectory(folder.replacing());
        writeJournal(folder.journal(), journal);
    } catch (const Error&) {
        removeTree(folder.replacing());  // nothing has been moved yet
        throw;
    }
    try {
        for (const Move& move : journal.moves) {
            platform::moveFileReplacing(from(folder, move), to(folder, move));
        }
        journal.done = true;
        writeJournal(folder.journal(), journal);
    } catch (const Error& error) {
        try {
            undoMoves(folder, {false, journal.moves});
        } catch (const Error& undoError) {
            throw undoFailed(error.what(), undoError.what());
        }
        throw;
    }
    try {
        finishReplacement(folder, IfStepBackFails::LeaveToNextStart);
    } catch (const Error&) {
        // The tables are in place; the journal says so, and the next start tidies up.
    }
}

void putRightInterruptedReplacement(const ExchangeFolder& folder) {
    if (!present(folder.journal())) {
        removeTree(folder.staging());
        removeTree(folder.replacing());
        removeTree(folder.discarded());
        return;
    }
    const ReplacementJournal journal = readJournal(folder.journal());
    if (journal.done) {
        finishReplacement(folder, IfStepBackFails::GiveUp);
    } else {
        undoMoves(folder, journal);
    }
}

}  // namespace quimbo::exchange
