/*
 * Holds fixedNotation to exactly what snprintf with "%*.*f" produces, across a grid of values and
 * (width, decimals) shapes. The values cover signed zero, whole numbers just below and above 1e15,
 * fractions, a denormal, infinity and NaN. The shapes include widths narrower than the output and
 * width 0.
 */
#include "access/field_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace quimbo::access {
namespace {

// Reference formatting: the '*' width and '.*' precision come from the arguments, so a width
// smaller than the text widens it rather than cutting it.
std::string asSnprintfWrites(int width, int decimals, double value) {
    // 400 bytes is ample, because the widest value here (1e16 with 4 decimals) needs about 22
    // characters.
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

// Number fields are written as "%*.*f" writes them, whole numbers included, which are written
// without it: the two must never differ, at the edges of the short way above all.
TEST(FieldValues, NumbersAreWrittenAsSnprintfWritesThem) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             4.0,
                             7.0,
                             10.0,
                             99999.0,
                             1e14,
                             1e15 - 1,
                             1e15,
                             1e16,
                             0.5,
                             2.5,
                             -1.0,
                             -4.0,
                             1.25,
                             123456789012.0,
                             0.1,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             std::nan("")};
    // Each pair is {width, decimals}. {19, 4} and {11, 0} match floatField and integerField. {2,
    // 4} is narrower than any output, and {0, 0} has no padding at all.
    const int shapes[][2] = {{19, 4}, {11, 0}, {3, 0}, {5, 2}, {0, 0}, {19, 0}, {2, 4}};
    for (const double value : values) {
        for (const auto& shape : shapes) {
            // The streamed value and shape name the failing case, because a mismatch at one shape
            // says little about the others.
            EXPECT_EQ(fixedNotation(shape[0], shape[1], value),
                      asSnprintfWrites(shape[0], shape[1], value))
                << value << " in " << shape[0] << "," << shape[1];
        }
    }
}

}  // namespace
}  // namespace quimbo::access
