#pragma once

// Whether Tempario's solution was made with the working tables in place: a SOLUC saved before the
// last replacement of the tables, which gave some of its codes to other Séneca keys, would send
// lessons to Séneca under the wrong teacher, unit, subject or room.

#include <filesystem>

namespace quimbo::app {

// Throws quimbo::Error naming the codes that moved when SOLUC in `qtemp` was last written before
// the last replacement of the working tables put them in place and that replacement gave any code
// of the tables it put aside to another Séneca key. Nothing when SOLUC is newer, when no code
// moved, or when nothing says when the tables were replaced.
void requireSolutionOfTheTablesInPlace(const std::filesystem::path& qtemp);

}  // namespace quimbo::app
