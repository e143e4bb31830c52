/*
 * Reads the step backs kept for an exchange directory, meaning the last one and those of the
 * history, and puts one of them back in place of the working tables. Every query goes through
 * readStepBack, which lists a set's working table files and parses its note. When the note cannot
 * be read, the set falls back to a fixed description. A restore first checks that the chosen set
 * is whole and that its tables open, and that no working table is held elsewhere. It then copies
 * the set's files into a staging folder and hands over to replaceWorkingTables, which turns the
 * current tables into the newest step back. Numbers follow stepBackSets: 1 is the step back in the
 * exchange folder, then the history, newest first.
 */
#include "exchange/step_back.hpp"

#include <system_error>
#include <vector>

#include "access/table.hpp"
#include "common/error.hpp"
#include "exchange/step_back_history.hpp"
#include "exchange/step_back_note.hpp"
#include "exchange/working_set_replacement.hpp"
#include "platform/atomic_file.hpp"
#include "platform/file_moves.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"
#include "text/case_folding.hpp"

namespace quimbo::exchange {

namespace fs = std::filesystem;

namespace {

// Description given when the note cannot be read or its first line is empty.
constexpr const char* kUnnamedStepBack =
    "Las tablas de trabajo de Tempario de antes del último cambio.";

// The step back's files that a restore takes, as the folder holds them.
struct StepBackContents {
    StepBackNote note;
    std::vector<fs::path> tableFiles;
};

// Only entries whose name counts as a working table file are kept, in the order listFolder gives
// them.
std::vector<fs::path> workingTableFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::path& entry : platform::listFolder(folder)) {
        if (tempario::isWorkingTableFileName(platform::pathToUtf8(entry.filename()))) {
            files.push_back(entry);
        }
    }
    return files;
}

// The step back in `set` (the last one, or one of the history); nothing when there is none with
// any working table in it. Throws quimbo::Error naming the folder when it cannot be read.
std::optional<StepBackContents> readStepBack(const fs::path& set) {
    // A missing folder is no step back, and nothing is listed for it.
    if (platform::entryKind(set) == platform::EntryKind::Missing) {
        return std::nullopt;
    }
    StepBackContents contents;
    contents.tableFiles = workingTableFilesIn(set);
    // Any Error reading or parsing the note leaves only the fixed description, so files,
    // replacedAt and holdsTemparioWork stay empty.
    try {
        contents.note = noteFromText(platform::readWholeFile(set / kStepBackNoteName));
    } catch (const Error&) {
        contents.note.description = kUnnamedStepBack;
    }
    // A set without tables still counts when its note lists files, even an empty list: it was made
    // from a folder that had none.
    if (contents.tableFiles.empty() && !contents.note.files) {
        return std::nullopt;
    }
    if (contents.note.description.empty()) {
        contents.note.description = kUnnamedStepBack;
    }
    return contents;
}

// The files the step back must hold: those it was made with, or, for a step back whose note
// does not list them, the nine tables.
std::vector<std::string> expectedFiles(const StepBackNote& note) {
    // Names come from the note as written; requireWhole matches them regardless of case.
    if (note.files) {
        return *note.files;
    }
    std::vector<std::string> files;
    for (const std::string& table : tempario::workingTableNames()) {
        files.push_back(table + ".DBF");
    }
    return files;
}

// A file that a restore may take: a regular file of its own that opens as a dBase table (an
// index goes with its table and is not read).
bool restorable(const fs::path& file) {
    if (platform::entryKind(file) != platform::EntryKind::File) {
        return false;
    }
    const std::string name = platform::pathToUtf8(file.filename());
    // An index is accepted on its kind alone, compared after folding case so that ".mdx" matches
    // too.
    if (text::foldCase(platform::pathToUtf8(file.extension())) == ".MDX") {
        return true;
    }
    try {
        // Opening and closing is the whole check; any Error from either counts as not restorable.
        access::Table table(file.parent_path(), name);
        table.open();
        table.close();
        return true;
    } catch (const Error&) {
        return false;
    }
}

// Throws quimbo::Error naming every file of the step back that is missing or is no table.
void requireWhole(const fs::path& set, const StepBackContents& contents) {
    std::string missing;
    std::string unusable;
    // Both lists are gathered before throwing, so that one message names every problem.
    for (const std::string& name : expectedFiles(contents.note)) {
        const auto file = platform::findFileIgnoringCase(set, name);
        if (!file) {
            missing += (missing.empty() ? "" : ", ") + name;
        }
    }
    for (const fs::path& file : contents.tableFiles) {
        if (!restorable(file)) {
            unusable += (unusable.empty() ? "" : ", ") + platform::pathToUtf8(file.filename());
        }
    }
    if (missing.empty() && unusable.empty()) {
        return;
    }
    std::string problem;
    if (!missing.empty()) {
        problem = "le faltan " + missing;
    }
    if (!unusable.empty()) {
        // The verb follows the count: one name, with no comma, gets "no es una tabla", while
        // "A.DBF, B.DBF" gets "no son tablas".
        problem +=
            (problem.empty() ? "" : "; y ") + unusable +
            (unusable.find(',') == std::string::npos ? " no es una tabla" : " no son tablas") +
            " de dBase sino otra cosa (un enlace, una carpeta o un archivo dañado)";
    }
    throw Error(
        "No se pueden reponer las tablas de antes del último cambio: la copia que se "
        "guardó en " +
        platform::pathToUtf8(set) + " no está completa (" + problem +
        "). No se ha modificado nada.");
}

}  // namespace

std::optional<std::string> stepBackDescription(const ExchangeFolder& folder) {
    const auto contents = readStepBack(folder.stepBack());
    if (!contents) {
        return std::nullopt;
    }
    return contents->note.description;
}

bool stepBackHoldsTables(const ExchangeFolder& folder) {
    const auto contents = readStepBack(folder.stepBack());
    // A step back made from a folder without tables counts as none here, though
    // stepBackDescription still reports it.
    return contents && !contents->tableFiles.empty();
}

std::optional<std::time_t> stepBackReplacedAt(const ExchangeFolder& folder) {
    const auto contents = readStepBack(folder.stepBack());
    if (!contents || contents->tableFiles.empty()) {
        return std::nullopt;
    }
    return contents->note.replacedAt;
}

// The numbers used by listStepBacks and restoreStepBack are positions in this order.
std::vector<fs::path> stepBackSets(const ExchangeFolder& folder) {
    std::vector<fs::path> sets;
    if (readStepBack(folder.stepBack())) {
        sets.push_back(folder.stepBack());
    }
    for (const fs::path& older : olderStepBacks(folder)) {
        if (readStepBack(older)) {
            sets.push_back(older);
        }
    }
    return sets;
}

std::vector<StepBackEntry> listStepBacks(const ExchangeFolder& folder) {
    std::vector<StepBackEntry> entries;
    for (const fs::path& set : stepBackSets(folder)) {
        const auto contents = readStepBack(set);
        // Numbers start at 1 in list order; each set is read again, after stepBackSets kept only
        // those that read as a step back.
        entries.push_back({entries.size() + 1, set, contents->note.description,
                           !contents->tableFiles.empty(), contents->note.replacedAt});
    }
    return entries;
}

std::optional<fs::path> tablesInPlaceAt(const ExchangeFolder& folder, std::time_t moment) {
    std::optional<fs::path> inPlace;
    for (const StepBackEntry& entry : listStepBacks(folder)) {
        // Walks newest first and stops at the first set with no time, or replaced at or before
        // `moment`. For example, with times 300, 200 and 100 and moment 150 it returns set 2; with
        // moment 300 it returns nothing.
        if (!entry.replacedAt || *entry.replacedAt <= moment) {
            break;
        }
        inPlace = entry.set;
    }
    return inPlace;
}

std::optional<std::string> restoreStepBack(const ExchangeSession& session,
                                           const std::string& newNote, std::size_t number) {
    const ExchangeFolder& folder = session.folder();
    const std::vector<fs::path> sets = stepBackSets(folder);
    // A number of 0, or one beyond the count, changes nothing and returns nothing.
    if (number == 0 || number > sets.size()) {
        return std::nullopt;
    }
    const fs::path& set = sets[number - 1];
    const auto contents = readStepBack(set);
    // Both checks run before any copy, so a broken set or a held table throws with nothing staged.
    requireWhole(set, *contents);
    requireWorkingTablesFree(folder.qtemp());
    const StagingFolder staging(folder);
    for (const fs::path& file : contents->tableFiles) {
        try {
            // The message names the table's place in the exchange directory, not the copy in the
            // step back.
            platform::copyFileDurably(file, staging.path() / file.filename());
        } catch (const Error&) {
            throw Error("No se puede reponer la tabla de trabajo " +
                        platform::pathToUtf8(folder.qtemp() / file.filename()) +
                        " de antes del último cambio (¿disco lleno o sin permiso de escritura en " +
                        platform::pathToUtf8(folder.qtemp()) + "?). No se ha modificado nada.");
        }
    }
    // With Remove, tables the set lacks are put aside rather than kept, so the exchange directory
    // ends with the set's tables only.
    replaceWorkingTables(folder, WhenNotStaged::Remove, newNote);
    // The description was read before the replacement, which may move this set into the history.
    return contents->note.description;
}

}  // namespace quimbo::exchange
