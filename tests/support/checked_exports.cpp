// Every export that the tests of this program run is checked once its tables are in place: the
// review read them from the images the export kept, and they must read the same from the folder.
#include <gtest/gtest.h>

#include "support/placed_set_check.hpp"

namespace quimbo::test {
namespace {

// Every export of the tests run in this program is checked.
const bool kChecked = [] {
    checkEveryExport([](const std::string& difference) { ADD_FAILURE() << difference; });
    return true;
}();

}  // namespace
}  // namespace quimbo::test
