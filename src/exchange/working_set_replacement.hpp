#pragma once

// Replacing Tempario's working tables as one set, all or nothing, and putting right a
// replacement that an interrupted run left under way.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/exchange_folder.hpp"

// The new tables are built complete in the staging folder; then a journal is written and the old
// files are moved aside and the new ones moved in, each move an atomic rename within the exchange
// directory's volume. A failure undoes the moves already made; a kill leaves the journal, and the
// next start undoes them (or, when the journal says the replacement was already made, finishes
// tidying up).
namespace quimbo::exchange {

// What becomes of a working table that has no new file in the staging folder.
enum class WhenNotStaged {
    Keep,    // it stays as it is (an export that rebuilt only some tables)
    Remove,  // it is put aside too (a restore of a set that did not have it)
};

// Throws quimbo::Error when another program holds one of the working tables (or its index), so
// that nothing is replaced behind its back.
void requireWorkingTablesFree(const std::filesystem::path& qtemp);

// Throws quimbo::Error naming the tables of `tables` that the staging folder lacks: a run whose
// steps all returned must not pass for finished when its new tables are not all there (a path
// that the system refuses, a disk that lost a write).
void requireStaged(const ExchangeFolder& folder, const std::vector<std::string>& tables);
// The same for tables built in `staging`, a rehearsal's folder apart.
void requireStaged(const ExchangeFolder& folder, const std::filesystem::path& staging,
                   const std::vector<std::string>& tables);

// A run's own work about the tables it puts in place, done side by side with the replacement's
// waits for the disk.
struct AlongsideReplacement {
    // Before any table is moved, while the new ones are synced: what must be done, or be gone,
    // before the tables are replaced. A piece that throws quimbo::Error stops the replacement,
    // which then moves nothing and fails with that error (the first piece's that threw). A
    // replacement that fails otherwise may have done them or not.
    std::vector<std::function<void()>> beforeMoves;
    // Once the new tables are in place, while the step back takes its place and the discarded
    // ones are removed: the run's own files about them. No piece may throw.
    std::vector<std::function<void()>> oncePlaced;
    // Whether the tables in place hold work done in Tempario, for the step back's note, when the
    // run has told it from the tables it read under its lock; else the replacement reads ASIGT.
    std::optional<bool> placedHoldTemparioWork;
};

// Replaces the working tables of the exchange directory with those in the staging folder. The
// nine tables as they were become the step back, described by `stepBackNote` (one line for a
// person). Either all of it happens or none: on failure the exchange directory is as it was and
// quimbo::Error says why. Needs the folder's run lock.
void replaceWorkingTables(const ExchangeFolder& folder, WhenNotStaged whenNotStaged,
                          const std::string& stepBackNote,
                          const AlongsideReplacement& alongside = {});

// Undoes a replacement that an interrupted run left under way, or finishes one that was made,
// and removes what a run killed before its replacement left and the old step backs that an
// earlier run could not remove. Returns a warning for the user naming the folder to look at
// when such a step back still cannot be removed; nothing else that fails to be removed stops a
// run or is reported. Needs the folder's run lock.
std::optional<std::string> putRightInterruptedReplacement(const ExchangeFolder& folder);

// A file of the working set as a run finds it once what an interrupted replacement left is put
// right: where it lies now, and its name in the exchange directory.
struct FoundFile {
    std::filesystem::path lies;
    std::filesystem::path name;
};

// Those files, told from the journal without moving anything: the working tables in place, and
// where a replacement left under way is to be undone, the old files still aside in their place
// and the new ones already moved in taken out. Throws quimbo::Error as
// putRightInterruptedReplacement does when the journal is damaged.
std::vector<FoundFile> workingSetAfterPuttingRight(const ExchangeFolder& folder);

}  // namespace quimbo::exchange
