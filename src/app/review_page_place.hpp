#pragma once

// Where an export's review page goes, decided before any table is replaced, and which page
// describes the working tables in place, so that a step back that takes them away takes it too.

#include <filesystem>
#include <memory>
#include <string>

#include "exchange/exchange_folder.hpp"
#include "platform/atomic_file.hpp"

namespace quimbo::app {

struct ReviewPagePlace {
    std::filesystem::path page;
    // Why the page is not beside the Séneca file, for the final message; empty when it is.
    std::string elsewhere;
};

// Beside the Séneca file (`besideSeneca`) when its folder can be written; else in the exchange
// folder's own place for review pages. Tried with a file of no bytes that is removed at once.
ReviewPagePlace reviewPagePlace(const exchange::ExchangeFolder& folder,
                                const std::filesystem::path& besideSeneca);

// The note of `page` as the one that describes the working tables just put in place, in two
// halves, so that it is written and synced while the tables are put in place and only moved into
// its place once they are: the note written beside its place, none when it cannot be; then the
// note in place. A note that cannot be written is let go: it only spares a page of tables taken
// away.
std::unique_ptr<platform::FileBesideItsPlace> notePageBeside(const exchange::ExchangeFolder& folder,
                                                             const std::filesystem::path& page);
void putNoteInPlace(std::unique_ptr<platform::FileBesideItsPlace> note);

// Forgets the note of any earlier page, when no page could be written for the tables in place.
void forgetPageOfTablesInPlace(const exchange::ExchangeFolder& folder);

// Removes the page noted for the working tables that a step back has just taken away, and the
// note. Returns a sentence for the user when the page could not be removed; empty otherwise.
std::string takeAwayPageOfTablesTakenAway(const exchange::ExchangeFolder& folder);

}  // namespace quimbo::app
