// The all-or-nothing replacement of the working set, in divisions: files and folders, and what the
// user is told when they refuse; the moves and the syncs around them; which moves were made, and
// walking them back; the step back; the program's own files; step backs that could not be removed;
// one replacement's moves; what the exchange asks of a replacement; and the working set a run will
// find, told without moving anything.

#include "exchange/working_set_replacement.hpp"
#include "tempario/working_tables.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "common/error.hpp"
#include "exchange/replacement_journal.hpp"
#include "exchange/step_back_history.hpp"
#include "exchange/step_back_note.hpp"
#include "platform/atomic_file.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/file_moves.hpp"
#include "platform/file_times.hpp"
#include "platform/file_with_content.hpp"
#include "platform/held_signals.hpp"
#include "platform/locked_file.hpp"
#include "platform/owed_syncs.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "platform/side_by_side.hpp"
#include "platform/temporary_files.hpp"
#include "text/case_folding.hpp"

namespace quimbo::exchange {

namespace fs = std::filesystem;

// ---- Files and folders, and what the user is told when they refuse ------------------------------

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
            "se puede guardar una copia de ella. Sustitúyala por la tabla misma.");
    }
}

// What the user is told when one of the moves cannot be made: the working table by its place in
// the exchange directory, never the copies in the program's own folder.
Error cannotReplace(const ExchangeFolder& folder, const Move& move) {
    return Error("No se puede sustituir la tabla de trabajo " +
                 platform::pathToUtf8(folder.qtemp() / move.fileName) +
                 ": otro programa la tiene abierta, o no hay permiso de escritura en la carpeta. "
                 "Cierre Tempario (y cualquier programa que use esa tabla) y vuelva a intentarlo.");
}

Error cannotUndo(const ExchangeFolder& folder, const Move& move) {
    return Error("la tabla " + platform::pathToUtf8(folder.qtemp() / move.fileName) +
                 " no se puede devolver a como estaba");
}

// The program's own files of a replacement (its folders, the journal, the note of the step back)
// that cannot be written: the user is told which exchange directory to look at.
Error cannotPrepare(const ExchangeFolder& folder) {
    return Error(
        "No se puede preparar el cambio de las tablas de trabajo en la carpeta de "
        "intercambio " +
        platform::pathToUtf8(folder.qtemp()) +
        " (¿disco lleno o sin permiso de escritura en ella?).");
}

// ---- The moves and the syncs around them --------------------------------------------------------

// One move of a replacement; a write fault injected for its target refuses it as a full disk would.
bool moved(const fs::path& source, const fs::path& target) {
    return !platform::writeFaultInjected(target, 0) && platform::renameReplacing(source, target);
}

fs::path from(const ExchangeFolder& folder, const Move& move) {
    return (move.kind == Move::Kind::Out ? folder.qtemp() : folder.staging()) / move.fileName;
}

fs::path to(const ExchangeFolder& folder, const Move& move) {
    return (move.kind == Move::Kind::Out ? folder.replacing() : folder.qtemp()) / move.fileName;
}

// The moves out are on disk before the first move in, so that no file system that writes
// folders in its own order can keep a new table in the exchange directory without the old one
// aside (which is how a start after a power cut tells the moves made).
void syncMovesOut(const ExchangeFolder& folder) {
    platform::syncDirectories({folder.replacing(), folder.qtemp()});
}

// The moves leave their folders' entries to be synced once, after the last of them: the exchange
// directory, the folder of the tables put aside and the staging folder. Done before the journal
// says the moves are made (or, when they were undone, before the journal goes).
void syncMovedFolders(const ExchangeFolder& folder) {
    platform::syncDirectories({folder.qtemp(), folder.replacing(), folder.staging()});
}

// The new tables, the step back's note and the journal reach the disk together, before the
// journal is put in place; a table that cannot be synced is refused as its move would be.
void syncNewFiles(const ExchangeFolder& folder, const std::vector<Move>& moves,
                  const std::vector<fs::path>& ownFiles) {
    std::vector<fs::path> files = ownFiles;
    for (const Move& move : moves) {
        if (move.kind == Move::Kind::In) {
            files.push_back(from(folder, move));
        }
    }
    const std::vector<fs::path> failed = platform::payOwedSyncs(files);
    const auto hasFailed = [&failed](const fs::path& file) {
        return std::find(failed.begin(), failed.end(), file) != failed.end();
    };
    for (const Move& move : moves) {
        if (move.kind == Move::Kind::In && hasFailed(from(folder, move))) {
            throw cannotReplace(folder, move);
        }
    }
    if (std::any_of(ownFiles.begin(), ownFiles.end(), hasFailed)) {
        throw cannotPrepare(folder);
    }
}

// The moves that put the staged set in place: every old file out first, then every new one in;
// the tables kept as they are are copied aside now, so that the step back holds the whole set.
// `asideFiles` receives the names of every file that the step back will hold.
std::vector<Move> planMoves(const ExchangeFolder& folder, WhenNotStaged whenNotStaged,
                            std::vector<std::string>& asideFiles) {
    std::vector<Move> moves;
    std::vector<Move> ins;
    const platform::FolderListing staging(folder.staging());
    const platform::FolderListing qtemp(folder.qtemp());
    for (const std::string& table : tempario::workingTableNames()) {
        const auto staged = filesOfTable(staging, table);
        const auto current = filesOfTable(qtemp, table);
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
            ins.push_back({Move::Kind::In, file.filename()});
        }
    }
    moves.insert(moves.end(), ins.begin(), ins.end());
    return moves;
}

// ---- Which moves were made, and walking them back -----------------------------------------------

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

void createOwnFolder(const ExchangeFolder& folder, const fs::path& own) {
    try {
        platform::createHiddenDirectory(own);
    } catch (const Error&) {
        throw cannotPrepare(folder);
    }
}

// Walks the moves back, last first; a move that was not made is passed over. The two folders
// the moves went between are made again when they are gone, so that what remains is put back.
// Ctrl+C or a kill waits until every table is back and the journal gone.
void undoMoves(const ExchangeFolder& folder, const ReplacementJournal& journal) {
    const platform::HeldSignals held;
    createOwnFolder(folder, folder.staging());
    createOwnFolder(folder, folder.replacing());
    for (auto move = journal.moves.rbegin(); move != journal.moves.rend(); ++move) {
        if (wasMade(folder, journal, *move) && !moved(to(folder, *move), from(folder, *move))) {
            throw cannotUndo(folder, *move);
        }
    }
    syncMovedFolders(folder);
    platform::removeFile(folder.journal());
    platform::syncDirectory(folder.own());
    removeTree(folder.replacing());
    removeTree(folder.staging());
}

// ---- The step back: the old one out of the way, the new one in place ----------------------------

// A name in the folder of discarded step backs that nothing has yet.
fs::path freeNameIn(const fs::path& discarded) {
    for (int number = 1;; ++number) {
        const fs::path candidate = discarded / std::to_string(number);
        if (platform::entryKind(candidate) == platform::EntryKind::Missing) {
            return candidate;
        }
    }
}

// The old step back goes into the history of step backs. Only when it cannot does it go out of
// the way at once, into the folder of discarded step backs, from where it is removed while the new
// one takes its place (removing a whole set of tables takes the system a while). When it cannot be
// moved, it is removed where it is; when that fails too, it is left where it is and the new step
// back is then dropped. A step back that cannot be removed never blocks a run, nor keeps its place
// as the step back of a later replacement: it stays among the discarded ones, removed at a later
// start. Gives where it was set aside, if it was.
std::optional<fs::path> setAsideOldStepBack(const ExchangeFolder& folder,
                                            const std::optional<HistoryPlan>& plan) {
    if (!present(folder.stepBack()) ||
        (plan ? keepStepBackInHistory(folder, *plan) : keepStepBackInHistory(folder))) {
        return std::nullopt;
    }
    try {
        platform::createHiddenDirectory(folder.discarded());
        const fs::path aside = freeNameIn(folder.discarded());
        if (platform::moveFolderAside(folder.stepBack(), aside)) {
            return aside;
        }
    } catch (const Error&) {
        // no folder for it: removed in place below
    }
    removeTree(folder.stepBack());
    return std::nullopt;
}

// What the folder of discarded step backs holds now; nothing when it cannot be read.
std::vector<fs::path> discardedEntries(const ExchangeFolder& folder) {
    if (platform::entryKind(folder.discarded()) != platform::EntryKind::Folder) {
        return {};
    }
    try {
        return platform::listFolder(folder.discarded());
    } catch (const Error&) {
        return {};
    }
}

// The discarded step backs removed, the tables of all of them side by side (removing a set of
// tables one file after another takes the system a while), then their folders.
void removeDiscarded(const ExchangeFolder& folder) {
    std::vector<fs::path> tables;
    for (const fs::path& set : discardedEntries(folder)) {
        if (platform::entryKind(set) != platform::EntryKind::Folder) {
            continue;  // a link is removed as a link, below, never followed
        }
        try {
            const std::vector<fs::path> entries = platform::listFolder(set);
            tables.insert(tables.end(), entries.begin(), entries.end());
        } catch (const Error&) {
            // not readable: left to the removal below
        }
    }
    platform::removeOwnTreesSideBySide(tables);
    if (present(folder.discarded())) {
        removeTree(folder.discarded());  // what stays is removed at a later start
    }
}

// When the step back cannot take its place: the run that made the replacement leaves it to the
// next start (the journal stays); the next start gives it up rather than block every run.
enum class IfStepBackFails { LeaveToNextStart, GiveUp };

// The new step back in its place, the staged folder and the journal gone. The staging folder,
// empty once the moves are made, goes first, so that its entry reaches the disk with the step
// back's. The journal goes only once the step back is in place on disk, and its removal is not
// waited for: a start that still finds it finds a finished replacement, and tidies up again
// without changing anything.
void putStepBackInPlace(const ExchangeFolder& folder, IfStepBackFails ifFails) {
    removeTree(folder.staging());
    if (present(folder.replacing())) {
        try {
            platform::moveDirectory(folder.replacing(), folder.stepBack());
        } catch (const Error&) {
            if (ifFails == IfStepBackFails::LeaveToNextStart) {
                throw;
            }
            removeTree(folder.replacing());  // the tables are in place; only the step back is lost
        }
    }
    platform::removeFile(folder.journal());
}

// After the replacement was made: what was put aside becomes the step back, while the step backs
// discarded are removed beside it (on a thread of their own: the new step back, whose moves wait
// for the disk, is never kept waiting for that thread to start). Each action can be repeated, so
// an interrupted tidying up is finished by the next start.
void finishReplacement(const ExchangeFolder& folder, IfStepBackFails ifFails,
                       const std::optional<HistoryPlan>& plan = std::nullopt) {
    const std::optional<fs::path> aside =
        present(folder.replacing()) ? setAsideOldStepBack(folder, plan) : std::nullopt;
    if (!aside && !present(folder.discarded())) {
        putStepBackInPlace(folder, ifFails);
        return;
    }
    platform::runEachSideBySide({
        [&] { removeDiscarded(folder); },
        [&] { putStepBackInPlace(folder, ifFails); },
    });
}

// ---- The program's own files: the journal -------------------------------------------------------

// Writes one of the program's own files; a failure tells the user which exchange directory to
// look at, not the file inside the program's folder.
void writeOwnFile(const ExchangeFolder& folder, const std::function<void()>& write) {
    try {
        write();
    } catch (const Error&) {
        throw cannotPrepare(folder);
    }
}

// A journal written and synced beside its place takes that place, its folder synced after it.
void moveJournalInPlace(const ExchangeFolder& folder, const fs::path& beside) {
    writeOwnFile(folder, [&] {
        if (!platform::renameReplacing(beside, folder.journal())) {
            throw cannotPrepare(folder);
        }
        platform::syncDirectory(folder.own());
    });
}

// ---- Step backs that could not be removed -------------------------------------------------------

// A step back set aside by an earlier run that still cannot be removed: the removal keeps
// failing, and only then is the user told which folder to look at. It stops nothing.
std::optional<std::string> stillThereWarning(const ExchangeFolder& folder,
                                             const std::vector<fs::path>& discardedBefore) {
    for (const fs::path& entry : discardedBefore) {
        if (platform::entryKind(entry) != platform::EntryKind::Missing) {
            return "Aviso: no se puede borrar una copia antigua de las tablas de trabajo que "
                   "TransQuimboSeneca guarda en la carpeta oculta " +
                   platform::pathToUtf8(folder.discarded()) +
                   ". Compruebe que ningún programa tiene abierto un archivo de esa carpeta y "
                   "que tiene permiso para borrarlo, o bórrela usted mismo. Mientras tanto, el "
                   "programa funciona igual.";
        }
    }
    return std::nullopt;
}

constexpr const char* kNothingChanged = " No se ha modificado nada.";

// ---- One replacement's moves, undone when one fails ---------------------------------------------

Error undoFailed(const std::string& cause, const std::string& undoProblem) {
    return Error("No se han podido reponer las tablas de trabajo de Tempario (" + cause +
                 "; al deshacer: " + undoProblem +
                 "). Se repondrán solas la próxima vez que se abra TransQuimboSeneca o quimbo; "
                 "hasta entonces, no abra Tempario.");
}

// Makes the moves of the journal, which is in place, and then puts in its place the journal
// beside it that says "hecho"; on failure undoes them. From the first move until then Ctrl+C or a
// kill waits: the program ends only once the exchange directory holds a whole set, old or new,
// so that Tempario, opened before the next start, never finds a table missing.
void makeMoves(const ExchangeFolder& folder, const ReplacementJournal& journal,
               const fs::path& doneBeside) {
    const platform::HeldSignals held;
    try {
        for (std::size_t i = 0; i < journal.moves.size(); ++i) {
            const Move& move = journal.moves[i];
            if (i > 0 && move.kind == Move::Kind::In &&
                journal.moves[i - 1].kind == Move::Kind::Out) {
                syncMovesOut(folder);
            }
            if (!moved(from(folder, move), to(folder, move))) {
                throw cannotReplace(folder, move);
            }
        }
        syncMovedFolders(folder);
        moveJournalInPlace(folder, doneBeside);
    } catch (const Error& error) {
        platform::removeFile(doneBeside);
        try {
            undoMoves(folder, {false, journal.moves});
        } catch (const Error& undoError) {
            throw undoFailed(error.what(), undoError.what());
        }
        throw Error(std::string(error.what()) + kNothingChanged);
    }
}

}  // namespace

// ---- What the exchange asks of a replacement ----------------------------------------------------

void requireWorkingTablesFree(const fs::path& qtemp) {
    const platform::FolderListing listing(qtemp);
    for (const std::string& table : tempario::workingTableNames()) {
        for (const fs::path& file : filesOfTable(listing, table)) {
            platform::requireNotHeldElsewhere(file);
        }
    }
}

void requireStaged(const ExchangeFolder& folder, const std::vector<std::string>& tables) {
    requireStaged(folder, folder.staging(), tables);
}

void requireStaged(const ExchangeFolder& folder, const fs::path& stagingFolder,
                   const std::vector<std::string>& tables) {
    std::string missing;
    const platform::FolderListing staging(stagingFolder);
    for (const std::string& table : tables) {
        if (!staging.find(table + ".DBF")) {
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
                          const std::string& stepBackNote, const AlongsideReplacement& alongside) {
    requireWorkingTablesFree(folder.qtemp());
    removeTree(folder.replacing());
    createOwnFolder(folder, folder.replacing());
    ReplacementJournal journal;
    // The note goes straight into the folder of the tables put aside, new as it is; its entry is
    // synced with theirs, after the moves. The journal is written beside its place first, and so
    // is the journal that says "hecho": the first is put in place while the new tables are
    // synced, the second is on disk with them and only moved into place once the moves are.
    const fs::path note = folder.replacing() / kStepBackNoteName;
    const fs::path journalBeside = platform::temporaryBeside(folder.journal());
    const fs::path doneBeside = platform::temporaryBeside(folder.journal());
    const auto dropJournalsBeside = [&] {
        platform::removeFile(journalBeside);
        platform::removeFile(doneBeside);
    };
    // What becomes of the history once the tables are in place, worked out while they are synced.
    std::optional<HistoryPlan> history;
    try {
        std::vector<std::string> asideFiles;
        journal.moves = planMoves(folder, whenNotStaged, asideFiles);
        const bool holdsWork = alongside.placedHoldTemparioWork
                                   ? *alongside.placedHoldTemparioWork
                                   : tablesHoldTemparioWork(folder.qtemp());
        writeOwnFile(folder, [&] {
            platform::createFileWithContent(
                note,
                toText(StepBackNote{stepBackNote, asideFiles, platform::secondNow(), holdsWork}));
            platform::createFileWithContent(journalBeside, toText(journal));
            platform::createFileWithContent(doneBeside,
                                            toText(ReplacementJournal{true, journal.moves}));
        });
        std::vector<std::function<void()>> beforeMoves = alongside.beforeMoves;
        beforeMoves.emplace_back([&] {
            try {
                if (present(folder.stepBack())) {
                    history = planHistory(folder, holdsWork);
                }
            } catch (...) {
                // worked out again once the tables are in place
            }
        });
        beforeMoves.emplace_back([&] { syncNewFiles(folder, journal.moves, {note, doneBeside}); });
        // The journal of moves not yet made goes into place (its move pays its sync) while the
        // new tables are synced: until the first move it only tells a start to drop what was
        // staged.
        beforeMoves.emplace_back([&] { moveJournalInPlace(folder, journalBeside); });
        platform::runEachSideBySide(beforeMoves);
    } catch (const Error& error) {
        dropJournalsBeside();
        platform::removeFile(folder.journal());  // put in place, perhaps, while another failed
        removeTree(folder.replacing());          // nothing has been moved yet
        throw Error(std::string(error.what()) + kNothingChanged);
    }
    makeMoves(folder, journal, doneBeside);
    std::vector<std::function<void()>> pieces = alongside.oncePlaced;
    pieces.emplace_back([&] {
        try {
            finishReplacement(folder, IfStepBackFails::LeaveToNextStart, history);
        } catch (const Error&) {
            // The tables are in place; the journal says so, and the next start tidies up.
        }
    });
    platform::runEachSideBySide(pieces);
}

std::optional<std::string> putRightInterruptedReplacement(const ExchangeFolder& folder) {
    const std::vector<fs::path> discardedBefore = discardedEntries(folder);
    if (present(folder.journal())) {
        const ReplacementJournal journal = readJournal(folder.journal());
        if (journal.done) {
            finishReplacement(folder, IfStepBackFails::GiveUp);
        } else {
            undoMoves(folder, journal);
        }
    } else {
        removeTree(folder.staging());
        removeTree(folder.replacing());
    }
    if (removeTree(folder.discarded())) {
        return std::nullopt;
    }
    return stillThereWarning(folder, discardedBefore);
}

// ---- The working set a run will find, told without moving anything ------------------------------

std::vector<FoundFile> workingSetAfterPuttingRight(const ExchangeFolder& folder) {
    std::map<std::string, FoundFile> found;  // by the name folded, as the tables are matched
    const auto key = [](const fs::path& name) {
        return text::foldCase(platform::pathToUtf8(name));
    };
    const platform::FolderListing qtemp(folder.qtemp());
    for (const std::string& table : tempario::workingTableNames()) {
        for (const fs::path& file : filesOfTable(qtemp, table)) {
            found[key(file.filename())] = {file, file.filename()};
        }
    }
    // A finished replacement leaves the new set in place; one under way is walked back as
    // undoMoves does, last move first.
    const ReplacementJournal journal =
        present(folder.journal()) ? readJournal(folder.journal()) : ReplacementJournal{true, {}};
    if (!journal.done) {
        for (auto move = journal.moves.rbegin(); move != journal.moves.rend(); ++move) {
            if (!wasMade(folder, journal, *move)) {
                continue;
            }
            if (move->kind == Move::Kind::In) {
                found.erase(key(move->fileName));
            } else {
                found[key(move->fileName)] = {to(folder, *move), move->fileName};
            }
        }
    }
    std::vector<FoundFile> files;
    for (auto& [name, file] : found) {
        files.push_back(std::move(file));
    }
    return files;
}

}  // namespace quimbo::exchange
