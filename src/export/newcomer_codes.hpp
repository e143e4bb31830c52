#pragma once

// The codes of teachers, units and subjects that come new in an export keeping Tempario's work:
// the code the rebuild gave them unless another holds it, kept or freed, else the next one by the
// step's own rule.

#include <functional>
#include <string>

namespace quimbo::exporting {

// Whether a code is held already: kept, freed by this export, or given to a newcomer before.
using CodeTaken = std::function<bool(const std::string&)>;

// A teacher's: its initials (the rebuilt code without its number) numbered 1, 2, 3…
std::string newTeacherCode(const std::string& rebuilt, const CodeTaken& taken);

// A unit's: its level and grade (the rebuilt code without its letter) with the letters A, B, C…
std::string newUnitCode(const std::string& rebuilt, const CodeTaken& taken);

// A subject's: the rebuilt code without its last character numbered 1, 2, 3…, kept to 10
// characters (its first 8 and its last 2).
std::string newSubjectCode(const std::string& rebuilt, const CodeTaken& taken);

}  // namespace quimbo::exporting
