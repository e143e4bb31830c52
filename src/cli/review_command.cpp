#include "cli/command_runs.hpp"

#include <filesystem>

#include "app/chosen_file.hpp"
#include "app/solution_check.hpp"
#include "cli/command_support.hpp"
#include "cli/commands.hpp"
#include "exchange/exchange_session.hpp"
#include "tempario/working_set_tables.hpp"
#include "timetable/review.hpp"

namespace quimbo::cli {

namespace fs = std::filesystem;

int runReview(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (const auto notFile = app::notAFile(absoluteUtf8(line.file))) {
        err << *notFile << "\n";
        return kExitRunError;
    }
    const fs::path qtemp = environmentFor(line).qtemp;
    const exchange::ExchangeSession session(qtemp);  // no export may change the tables meanwhile
    if (const auto& warning = session.tidyUpWarning()) {
        err << *warning << "\n";
    }
    app::requireSolutionOfTheTablesInPlace(qtemp);
    tempario::WorkingSetTables open(qtemp);
    open.openForReview();
    tempario::TimetableTables tables = open.timetables();
    const timetable::Review review = timetable::reviewTimetables(tables, &open.aulat());
    out << timetable::reviewAsText(review);
    return review.noFindings() ? kExitOk : kExitFindings;
}

}  // namespace quimbo::cli
