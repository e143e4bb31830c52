// Every export that the tests of this program run is checked once its tables are in place: the
// review read them from the images the export kept, and they must read the same from the folder.
#include <gtest/gtest.h>

#include "app/export_run.hpp"
#include "support/placed_set_check.hpp"

namespace quimbo::test {
namespace {

// Every export of the tests run in this program is checked.
const bool kChecked = [] {
    app::checkEachPlacedSet(
        [](const std::filesystem::path& placed, const exporting::WorkingSetSnapshot& fromImages) {
            const std::string difference = differenceFromFolder(placed, fromImages);
            if (!difference.empty()) {
                ADD_FAILURE() << difference;
            }
        });
    return true;
}();

}  // namespace
}  // namespace quimbo::test
