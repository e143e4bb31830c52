#pragma once

// The refusal of a Séneca file that lists what is wrong in it: one line a record, twenty at the
// most, so that a file wrong throughout still gives a message a person can read.

#include <string>
#include <vector>

namespace quimbo::exporting::checks {

// Throws quimbo::Error "No se puede transformar este archivo: <what>:", the lines, "y N más."
// past the twentieth, then `remedy` on a line of its own.
[[noreturn]] void refuseFile(const std::string& what, const std::vector<std::string>& lines,
                             const std::string& remedy);

}  // namespace quimbo::exporting::checks
