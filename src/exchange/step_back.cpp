#include "exchange/step_back.hpp"

#include <system_error>
#include <vector>

#include "access/table.hpp"
#include "common/error.hpp"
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

constexpr const char* kUnnamedStepBack =
    "Las tablas de trabajo de Tempario de antes del último cambio.";

// The step back's files that a restore takes, as the folder holds them.
struct StepBackContents {
    StepBackNote note;
    std::vector<fs::path> tableFiles;
};

std::vector<fs::path> workingTableFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::path& entry : platform::listFolder(folder)) {
        if (tempario::isWorkingTableFileName(platform::pathToUtf8(entry.filename()))) {
            files.push_back(entry);
        }
    }
    return files;
}

// Nothing when there is no step back with any working table in it; throws quimbo::Error naming
// the folder when it cannot be read.
std::optional<StepBackContents> readStepBack(const ExchangeFolder& folder) {
    if (platform::entryKind(folder.stepBack()) == platform::EntryKind::Missing) {
        return std::nullopt;
    }
    StepBackContents contents;
    contents.tableFiles = workingTableFilesIn(folder.stepBack());
    try {
        contents.note = noteFromText(platform::readWholeFile(folder.stepBackNote()));
    } catch (const Error&) {
        contents.note.description = kUnnamedStepBack;
    }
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
    if (text::foldCase(platform::pathToUtf8(file.extension())) == ".MDX") {
        return true;
    }
    try {
        access::Table table(file.parent_path(), name);
        table.open();
        table.close();
        return true;
    } catch (const Error&) {
        return false;
    }
}

// Throws quimbo::Error naming every file of the step back that is missing or is no table.
void requireWhole(const ExchangeFolder& folder, const StepBackContents& contents) {
    std::string missing;
    std::string unusable;
    for (const std::string& name : expectedFiles(contents.note)) {
        const auto file = platform::findFileIgnoringCase(folder.stepBack(), name);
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
        problem +=
            (problem.empty() ? "" : "; y ") + unusable +
            (unusable.find(',') == std::string::npos ? " no es una tabla" : " no son tablas") +
            " de dBase sino otra cosa (un enlace, una carpeta o un archivo dañado)";
    }
    throw Error(
        "No se pueden reponer las tablas de antes del último cambio: la copia que se "
        "guardó en " +
        platform::pathToUtf8(folder.stepBack()) + " no está completa (" + problem +
        "). No se ha modificado nada.");
}

}  // namespace

std::optional<std::string> stepBackDescription(const ExchangeFolder& folder) {
    const auto contents = readStepBack(folder);
    if (!contents) {
        return std::nullopt;
    }
    return contents->note.description;
}

bool stepBackHoldsTables(const ExchangeFolder& folder) {
    const auto contents = readStepBack(folder);
    return contents && !contents->tableFiles.empty();
}

std::optional<std::time_t> stepBackReplacedAt(const ExchangeFolder& folder) {
    const auto contents = readStepBack(folder);
    if (!contents || contents->tableFiles.empty()) {
        return std::nullopt;
    }
    return contents->note.replacedAt;
}

std::optional<std::string> restoreStepBack(const ExchangeSession& session,
                                           const std::string& newNote) {
    const ExchangeFolder& folder = session.folder();
    const auto contents = readStepBack(folder);
    if (!contents) {
        return std::nullopt;
    }
    requireWhole(folder, *contents);
    requireWorkingTablesFree(folder.qtemp());
    const StagingFolder staging(folder);
    for (const fs::path& file : contents->tableFiles) {
        try {
            platform::copyFileDurably(file, staging.path() / file.filename());
        } catch (const Error&) {
            throw Error("No se puede reponer la tabla de trabajo " +
                        platform::pathToUtf8(folder.qtemp() / file.filename()) +
                        " de antes del último cambio (¿disco lleno o sin permiso de escritura en " +
                        platform::pathToUtf8(folder.qtemp()) + "?). No se ha modificado nada.");
        }
    }
    replaceWorkingTables(folder, WhenNotStaged::Remove, newNote);
    return contents->note.description;
}

}  // namespace quimbo::exchange
