#pragma once

#include <set>
#include <string>

#include "export/subject_registry.hpp"

namespace quimbo::exporting {

struct SubjectCodes {
    std::string cod;       // at most 10 characters
    std::string codLargo;  // as computed, before the cut to the field width
};

// The code rule: the reference table's codes where it gives them, otherwise codes built from the
// name (first character when it is not a capital, the capitals, and the 6-character or initials
// forms for a single character).
SubjectCodes buildSubjectCodes(const std::string& name, const std::string& referenceCod,
                               const std::string& referenceCodLargo);

// The stem followed by `number`, cut to 10 characters by shortening the stem just enough for the
// number: a 9-character stem with 10 to 99 keeps its first 8 characters, as the code rule says
// ("ABCDEFGHI" + 10 gives "ABCDEFGH10"), and a longer number shortens it further.
std::string numberedCode(const std::string& stem, unsigned long number);

// Makes `cod` unique among `taken`: the stem without its last character, numbered 1, 2, 3… by
// numberedCode until the code is not taken. Never two subjects with one code, never endless.
// `next` remembers, per stem, the first number not yet tried, so that a thousand subjects with
// one code do not try the same numbers a thousand times; `taken` may only grow meanwhile, with
// each result added to it.
std::string uniqueShortCode(const std::string& cod, const std::set<std::string>& taken,
                            NextNumbers& next);

}  // namespace quimbo::exporting
