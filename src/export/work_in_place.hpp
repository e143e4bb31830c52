#pragma once

// The work done in Tempario that the working tables in place hold, counted as the school knows
// it: lessons given a teacher or a room, other hours, rows typed by hand, room capacities. What an
// export that starts anew from Séneca would undo, told before it does.

#include <filesystem>
#include <string>

namespace quimbo::exporting {

struct WorkInPlace {
    int assignedLessons = 0;  // ASIGT rows with CPROF or CAULA
    int otherHours = 0;       // ASIGT rows with other HORAS or SESIONES than the export gives
    int typedSubjects = 0;    // ASIGNOMT rows that no Séneca subject or activity stands for
    int typedTeachers = 0;    // PROFT rows without X_EMPLEADO
    int typedRooms = 0;       // AULAT rows without DEPCENTRO
    int typedLessons = 0;     // ASIGT rows without CLAVE
    int roomCapacities = 0;   // AULAT rows with MAXALUM

    bool any() const {
        return assignedLessons + otherHours + typedSubjects + typedTeachers + typedRooms +
                   typedLessons + roomCapacities >
               0;
    }
};

// Counts the work in the working tables of `folder`; nothing when they are not there. Throws
// quimbo::Error when a table cannot be read.
WorkInPlace workInPlace(const std::filesystem::path& folder);

// "28 clases con profesor o aula asignados en Tempario, 11 con otras horas, 2 materias escritas a
// mano": only what there is, in that order.
std::string inWords(const WorkInPlace& work);

}  // namespace quimbo::exporting
