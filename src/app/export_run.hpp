#pragma once

// The export run, Séneca to Tempario, that the main window's BExportar and the batch tool's
// "exportar" both start.

#include <filesystem>
#include <functional>

#include "app/process_state.hpp"
#include "app/seam.hpp"
#include "export/working_set_snapshot.hpp"

namespace quimbo::app {

// What an export does with the work done in Tempario on the tables it replaces.
enum class TemparioWork {
    StartAnew,  // "Empezar de nuevo desde Séneca": the nine tables rebuilt from Séneca alone
    Keep,       // "Conservar lo hecho en Tempario": codes, lessons' work and typed rows kept
};

// Séneca to Tempario: choose and load the Séneca file, then rebuild the nine working tables,
// step by step, and write the review page beside the Séneca file. Errors of the steps pass out
// to the front end's general error report.
RunOutcome runExport(ProcessState& state, Seam& seam, const Environment& environment,
                     TemparioWork work);
// The same starting anew from Séneca.
RunOutcome runExport(ProcessState& state, Seam& seam, const Environment& environment);

// The same export rehearsed: built whole in a private folder outside the exchange directory and
// compared with the tables in place; only the review page is written (RunOutcome::Rehearsed),
// nothing in the exchange directory, not even the program's own folder there.
RunOutcome rehearseExport(ProcessState& state, Seam& seam, const Environment& environment,
                          TemparioWork work);
RunOutcome rehearseExport(ProcessState& state, Seam& seam, const Environment& environment);

// Told, once set, of each export whose tables are in place (a rehearsal's in its own folder): where
// they are, and the set that the review read from their images. The tests read that folder again
// and compare, so that the review never describes other tables than Tempario opens.
using PlacedSetCheck = std::function<void(const std::filesystem::path& placed,
                                          const exporting::WorkingSetSnapshot& fromImages)>;
void checkEachPlacedSet(PlacedSetCheck check);

}  // namespace quimbo::app
