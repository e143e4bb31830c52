#pragma once

// What the courses step hands over to have a level and a grade proposed for each course, and
// what it gets back; the proposals themselves are made by the run driver's proposer.

#include <functional>
#include <string>
#include <vector>

namespace quimbo::exporting {

// One course as CURSOST keeps it (Windows-1252).
struct CourseEntry {
    std::string clave;
    std::string estud;
};

// A level (NIVEL) and a grade (CURSO) as typed into the course dialog (Windows-1252).
struct LevelAndGrade {
    std::string nivel;
    std::string curso;
};

// Gives one proposal per course, in the same order.
using LevelProposer = std::function<std::vector<LevelAndGrade>(const std::vector<CourseEntry>&)>;

}  // namespace quimbo::exporting
