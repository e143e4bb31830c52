#pragma once

// What an export changes or only handles of a Séneca file without stopping: names that Tempario's
// tables cannot hold as they came (a character Windows-1252 lacks, a field too short), and
// records that the steps handle although they contradict each other. Each becomes a warning the
// user reads, never a silent change.

#include <filesystem>
#include <string>
#include <vector>

#include "export/subject_names.hpp"
#include "export/working_set_snapshot.hpp"
#include "seneca/school.hpp"

namespace quimbo::exporting {

enum class WarningCause {
    NameChanged,            // a character that Windows-1252 lacks, or a name cut to its field
    SharedTeacherKey,       // two staff with one Séneca key
    UnitWithoutCourse,      // a unit whose course is not in the file
    OverlappingSlots,       // two slots of one frame at the same time
    CourseWithoutLevel,     // a course that reaches Tempario without NIVEL or CURSO
    FileReadAsUtf8,         // a file re-saved as UTF-8 under its old declaration
    SkippedRecord,          // a record the steps pass over: too few values, a subject without name
    SubjectOfferedNowhere,  // a subject that no unit is offered
    WorkNotCarriedOver,     // work done in Tempario that an export keeping it could not keep
};

struct ExportWarning {
    WarningCause cause;
    std::string text;  // UTF-8, one sentence naming the records
    bool operator==(const ExportWarning&) const = default;
};

// The warnings that the school itself gives, in the order of the steps; `subjectNames` are
// the subjects' names as subjectNamesOf gives them.
std::vector<ExportWarning> warningsOf(const seneca::School& school);
std::vector<ExportWarning> warningsOf(const seneca::School& school,
                                      const std::vector<SubjectName>& subjectNames);

// The slots that overlap in the time frames chosen for Tempario (`frames`, their codes).
std::vector<ExportWarning> overlapWarnings(const seneca::School& school,
                                           const std::vector<std::string>& frames);

// A course of CURSOST that has no NIVEL or no CURSO: what goes on when the course dialog is
// closed without its check. The final message names each; the warnings hold them too.
struct CourseWithoutLevel {
    std::string estud;  // UTF-8
    std::string clave;  // UTF-8
    bool withoutNivel = false;
    bool withoutCurso = false;
};

// Those among the rows of CURSOST, in their order.
std::vector<CourseWithoutLevel> coursesWithoutLevelOrGrade(
    const std::vector<SnapshotCourse>& cursost);
// "El curso «1º ESO» (clave 6001) llega a Tempario sin NIVEL."
std::string sentenceOf(const CourseWithoutLevel& course);
// The warning of such a course.
ExportWarning warningOf(const CourseWithoutLevel& course);

// The warning of a file read as UTF-8 although it declared `declared`.
ExportWarning readAsUtf8(const std::string& file, const std::string& declared);

}  // namespace quimbo::exporting
