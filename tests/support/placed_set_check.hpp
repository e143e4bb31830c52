#pragma once

// The check that every export test makes once the export's tables are in place: the set that the
// review read from the images the export kept is the set read again from the folder, as Tempario
// would open it.

#include <filesystem>
#include <functional>
#include <string>

#include "export/working_set_snapshot.hpp"

namespace quimbo::test {

// Empty when the folder reads as `fromImages`; otherwise what differs, for the failure.
std::string differenceFromFolder(const std::filesystem::path& placed,
                                 const exporting::WorkingSetSnapshot& fromImages);

// Has every export of this program checked so, a difference given to `report`.
void checkEveryExport(std::function<void(const std::string& difference)> report);

}  // namespace quimbo::test
