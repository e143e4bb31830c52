#pragma once

// Whether Tempario's solution was made with the working tables in place: a SOLUC saved before the
// last replacement of the tables, which gave some of its codes to other Séneca keys, would send
// lessons to Séneca under the wrong teacher, unit, subject or room.

#include <filesystem>

namespace quimbo::app {

// Throws quimbo::Error naming the codes that moved when SOLUC in `qtemp` was last written before
// a replacement of the working tables, and the tables in place then (a step back kept) give any
// code to another Séneca key than the tables in place now. Nothing when SOLUC is newer than the
// last replacement, when no code moved, or when nothing says when the tables were replaced.
void requireSolutionOfTheTablesInPlace(const std::filesystem::path& qtemp);

}  // namespace quimbo::app
