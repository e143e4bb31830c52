#pragma once

// The codes of Tempario whose meaning a replacement of the working tables changed: a teacher's,
// unit's, subject's, activity's or room's code that now stands for another Séneca key. A timetable
// that Tempario made with the tables before names them, and would send its lessons to Séneca under
// the wrong keys.

#include <filesystem>
#include <string>
#include <vector>

namespace quimbo::exporting {

struct MovedCode {
    std::string thing;   // "el profesor", "la unidad"… (UTF-8)
    std::string code;    // Windows-1252, as the tables hold it
    std::string before;  // the Séneca key it stood for
    std::string now;     // the one it stands for now
    bool operator==(const MovedCode&) const = default;
};

// The codes of the working tables in `before` that those in `now` give to another Séneca key,
// teachers first, then units, subjects, activities and rooms, each by code. A code that is gone, or
// new, has not moved; a subject has moved when none of the Séneca keys of its offers is among those
// it had.
std::vector<MovedCode> movedCodes(const std::filesystem::path& before,
                                  const std::filesystem::path& now);

}  // namespace quimbo::exporting
