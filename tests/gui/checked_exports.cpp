// Every export that the window's tests run is checked once its tables are in place: the review
// read them from the images the export kept, and they must read the same from the folder. A
// difference stops the tests at once, naming the table.
#include <cstdio>
#include <cstdlib>

#include "support/placed_set_check.hpp"

namespace quimbo::test {
namespace {

const bool kChecked = [] {
    checkEveryExport([](const std::string& difference) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        std::abort();
    });
    return true;
}();

}  // namespace
}  // namespace quimbo::test
