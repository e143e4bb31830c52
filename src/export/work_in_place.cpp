/*
 * Counts, from the tables already in a folder, the work that a new export would overwrite, and
 * puts the counts into Spanish words. workInPlace reads ASIGT, AULAT, ASIGNOMT, ASIGNOMT2 and
 * PROFT as text rows and counts the rows that meet each condition. inWords turns each count above
 * zero into a phrase and joins the phrases with commas, giving an empty string when every count is
 * zero.
 */
#include "export/work_in_place.hpp"

#include <set>
#include <vector>

#include "export/text_rows.hpp"
#include "tempario/working_tables.hpp"
#include "text/numbers.hpp"

namespace quimbo::exporting {

namespace {

bool hasOtherHours(const TextRow& lesson) {
    // The test of whether hours differ from the exported ones belongs to tempario, which compares
    // the lesson's HORAS and SESIONES.
    return tempario::hasOtherHoursThanExported(lesson["HORAS"], lesson["SESIONES"]);
}

// A subject row stands for a Séneca subject when an offer (ASIGNOMT2) names its code, an
// activity when it keeps the activity's key.
int typedSubjects(const TextRows& subjects, const TextRows& offers) {
    std::set<std::string> offered;
    for (const TextRow& offer : offers) {
        // These are the codes that some offer names, and the subject rows below are checked
        // against them.
        offered.insert(offer["COD"]);
    }
    int typed = 0;
    for (const TextRow& row : subjects) {
        // An activity row counts when its CODTAREA is empty, and a subject row counts when no
        // ASIGNOMT2 row names its COD. Each test adds 0 or 1.
        typed +=
            readsTrue(row["ESTAREA"]) ? row["CODTAREA"].empty() : !offered.contains(row["COD"]);
    }
    return typed;
}

int rowsWhere(const TextRows& rows, bool (*holds)(const TextRow&)) {
    int count = 0;
    for (const TextRow& row : rows) {
        count += holds(row) ? 1 : 0;
    }
    return count;
}

std::string counted(int n, const char* one, const char* many) {
    // One item gives, for example, "1 aula escrita a mano", and three give "3 aulas escritas a
    // mano".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

WorkInPlace workInPlace(const std::filesystem::path& folder) {
    const TextRows lessons = readTextRows(folder, tempario::kAsigt);
    const TextRows rooms = readTextRows(folder, tempario::kAulat);
    WorkInPlace work;
    work.assignedLessons = rowsWhere(lessons, [](const TextRow& lesson) {
        // A lesson counts as assigned when it has a teacher or a room, or both.
        return !lesson["CPROF"].empty() || !lesson["CAULA"].empty();
    });
    work.otherHours = rowsWhere(lessons, hasOtherHours);
    work.typedLessons =
        rowsWhere(lessons, [](const TextRow& lesson) { return lesson["CLAVE"].empty(); });
    work.typedSubjects = typedSubjects(readTextRows(folder, tempario::kAsignomt),
                                       readTextRows(folder, tempario::kAsignomt2));
    work.typedTeachers = rowsWhere(readTextRows(folder, tempario::kProft),
                                   [](const TextRow& row) { return row["X_EMPLEADO"].empty(); });
    work.typedRooms =
        rowsWhere(rooms, [](const TextRow& room) { return room["DEPCENTRO"].empty(); });
    work.roomCapacities = rowsWhere(rooms, [](const TextRow& room) {
        const auto capacity = text::parseDecimal(room["MAXALUM"]);
        // A MAXALUM that cannot be parsed, or that is zero, does not count as a recorded capacity.
        return capacity && *capacity != 0.0;
    });
    return work;
}

std::string inWords(const WorkInPlace& work) {
    std::vector<std::string> parts;
    if (work.assignedLessons > 0) {
        parts.push_back(counted(work.assignedLessons, "clase con profesor o aula asignados",
                                "clases con profesor o aula asignados") +
                        " en Tempario");
    }
    if (work.otherHours > 0) {
        // Said after the lessons assigned, it needs no noun of its own.
        parts.push_back(std::to_string(work.otherHours) +
                        (parts.empty() ? (work.otherHours == 1 ? " clase" : " clases") : "") +
                        " con otras horas");
    }
    if (work.typedSubjects > 0) {
        parts.push_back(
            counted(work.typedSubjects, "materia escrita a mano", "materias escritas a mano"));
    }
    if (work.typedTeachers > 0) {
        parts.push_back(
            counted(work.typedTeachers, "profesor escrito a mano", "profesores escritos a mano"));
    }
    if (work.typedRooms > 0) {
        parts.push_back(counted(work.typedRooms, "aula escrita a mano", "aulas escritas a mano"));
    }
    if (work.typedLessons > 0) {
        parts.push_back(
            counted(work.typedLessons, "clase escrita a mano", "clases escritas a mano"));
    }
    if (work.roomCapacities > 0) {
        parts.push_back(counted(work.roomCapacities, "aula con su capacidad (número de alumnos)",
                                "aulas con su capacidad (número de alumnos)"));
    }
    std::string words;
    for (const std::string& part : parts) {
        // The phrases are joined in the order above, with ", " between them and nothing before the
        // first.
        words += (words.empty() ? "" : ", ") + part;
    }
    return words;
}

}  // namespace quimbo::exporting
