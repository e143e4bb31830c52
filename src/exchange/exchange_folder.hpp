#pragma once

// The program's own folder inside Tempario's exchange directory, where a run keeps what makes it
// all-or-nothing: the lock of the run in progress, the tables it is building, the record of a
// replacement under way and the set of tables that the last replacement put aside.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/paths.hpp"

namespace quimbo::exchange {

// The note that every step back holds beside its tables (see StepBackNote).
inline constexpr const char* kStepBackNoteName = "LEAME.txt";

class ExchangeFolder {
  public:
    explicit ExchangeFolder(std::filesystem::path qtemp) : qtemp_(std::move(qtemp)) {}

    const std::filesystem::path& qtemp() const { return qtemp_; }
    std::filesystem::path own() const { return qtemp_ / ".transquimbo"; }
    std::filesystem::path lockFile() const { return own() / "uso.lock"; }
    // The new tables of the run in progress, complete before any of them replaces a table.
    std::filesystem::path staging() const { return own() / "nuevas"; }
    // The record of a replacement under way; it lives from the first move to the last.
    std::filesystem::path journal() const { return own() / "relevo.txt"; }
    // The tables being put aside by the replacement under way.
    std::filesystem::path replacing() const { return own() / "anteriores.nuevo"; }
    // The tables that the last replacement put aside: the one step back.
    std::filesystem::path stepBack() const { return own() / "anteriores"; }
    // The step backs before the last one, each in a folder named by its number in the order they
    // were made, the newest the highest.
    std::filesystem::path history() const { return own() / "historial"; }
    // The old step backs that could not be removed when a new one took their place, each in a
    // folder of its own, removed at a later start.
    std::filesystem::path discarded() const { return own() / "descartadas"; }
    // A line for a person who opens the step-back folder: what it holds and since when.
    std::filesystem::path stepBackNote() const { return stepBack() / kStepBackNoteName; }
    // The review pages of exports whose Séneca file lies in a folder that cannot be written.
    std::filesystem::path reviewPages() const { return own() / "revisiones"; }
    // Where the review page that describes the working tables in place is, so that a step back
    // that takes those tables away takes their page too.
    std::filesystem::path reviewPageNote() const { return own() / "revision-actual.txt"; }
    // A copy of the working tables as the last export wrote them, so that the next one tells what
    // was typed in Tempario since from what came from Séneca.
    std::filesystem::path tablesAsExported() const { return own() / "exportadas"; }

  private:
    std::filesystem::path qtemp_;
};

// `message` with every file of `hidden` that it names named as the file of that name in `shown`:
// a run's tables are built out of sight (in the staging folder, or for a rehearsal in a private
// folder), and a message about one of them is about the working table it is to become.
std::string withFolderShownAs(std::string message, const std::filesystem::path& hidden,
                              const std::filesystem::path& shown);

// Throws quimbo::Error when the chosen Séneca file is one of the files that an export replaces or
// moves (a working table, anything in the program's own folder), whatever path or link names it:
// the export would put the user's only copy aside with the old tables.
void requireOutsideWorkingSet(const ExchangeFolder& folder, const std::filesystem::path& file);

// Throws quimbo::Error when the program's folder, or a folder or file of its own inside it, is
// not what the program made there: a link, junction or other reparse point to somewhere else, or
// a file where a folder belongs. Nothing is changed then: everything the program moves or removes
// must be its own, inside the exchange directory.
void requireOwnEntriesReal(const ExchangeFolder& folder);

// The files of working table `name` in `directory`, found without regard to case: its .DBF and
// its .MDX, each only when present.
std::vector<std::filesystem::path> filesOfTable(const std::filesystem::path& directory,
                                                const std::string& name);
// The same, in a folder read once for several tables.
std::vector<std::filesystem::path> filesOfTable(const platform::FolderListing& directory,
                                                const std::string& name);

}  // namespace quimbo::exchange
