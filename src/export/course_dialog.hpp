#pragma once

// The course dialog as the courses step sees it: its interface, which each front end implements,
// and the check behind its "Aceptar", which both front ends call.

#include <filesystem>
#include <string>
#include <vector>

#include "access/table.hpp"

namespace quimbo::exporting {

// What the course level and grade dialog leaves after it has closed.
struct CourseDialogResult {
    bool datosIncompletos = false;  // its last check found a course without level or grade
    bool forcedExit = false;        // the user forced the exit ("fuera")
};

// The course dialog as the courses step sees it: shown modally over CURSOST, which it edits.
class CourseDialog {
  public:
    virtual ~CourseDialog() = default;
    // Edits the CURSOST table in `directory` (where the run builds its tables). `reintento` is
    // true from the second showing on (the forced exit is then offered).
    virtual CourseDialogResult show(const std::filesystem::path& directory, bool reintento) = 0;
};

// True when nothing is left of `value` once characters of code 32 or below are removed.
bool isMissing(const std::string& value);

// Whether a course lacks its level or its grade: `nivel` or `curso` is empty once characters of
// code 32 or below are removed at both ends.
bool levelOrGradeMissing(const std::string& nivel, const std::string& curso);
// The same for the current row of CURSOST, by its NIVEL and CURSO.
bool levelOrGradeMissing(access::Table& cursos);

// The check behind "Aceptar": true when some CURSOST row, scanned from the first, has a NIVEL
// or a CURSO that is empty once characters of code 32 or below are removed at both ends.
bool someValueMissing(access::Table& cursos);
// The courses of CURSOST without a NIVEL or a CURSO, each as "1º ESO (clave 6001)" (just the key
// when the name is empty), in table order.
std::vector<std::string> incompleteCourses(access::Table& cursos);

}  // namespace quimbo::exporting
