#pragma once

// The school that a Séneca export describes, as every check, warning and step of the export reads
// it: the academic year, courses, subjects, activities, staff, rooms, units, time frames and
// slots, each value trimmed and in Windows-1252, each record knowing where it stands in the file.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "seneca/group_names.hpp"

namespace quimbo::seneca {

// One value of the file: trimmed, in Windows-1252; and, when Windows-1252 could not hold it, the
// value as the file holds it, so that what the conversion changed can be named.
struct Value {
    std::string text;      // Windows-1252, trimmed
    std::string original;  // UTF-8, trimmed; empty when the value is held as it came

    bool changed() const { return !original.empty(); }
    // The value as the file holds it, in UTF-8: for messages.
    std::string asWritten() const;
    bool operator==(const Value&) const = default;
};

// Records are numbered in their group from 1, every record of the group counted (those passed over
// too), as the messages name them: "(DEPENDENCIAS, registro 3)".

// One of the first two top-level groups that holds values of its own: the academic year
// (C_ANNO) and its dates.
struct Period {
    std::string seq;  // the group's name; empty when it has none
    Value cAnno;
    Value fIniHorReg;
    Value fFinHorReg;
};

// A course offered by the school (CURSOS_DEL_CENTRO).
struct Course {
    std::size_t row = 0;
    Value xOfertaMatriG;
    Value dOfertaMatriG;
};

// A subject of a course offer (MATERIAS), its name and identifier told apart whichever order the
// file gives them in.
struct Subject {
    std::size_t row = 0;
    Value xOfertaMatriG;
    Value dMateriaC;    // empty when the record gives no name
    Value xMateriaOmg;  // empty when the record gives no identifier
};

// A non-teaching activity (ACTIVIDADES).
struct Activity {
    std::size_t row = 0;
    Value xActividad;
    Value dActividad;
};

// A member of staff (EMPLEADOS).
struct Teacher {
    std::size_t row = 0;
    Value xEmpleado;
    Value fTomaPos;
    Value dPuesto;
    Value tApellido1;
    Value tApellido2;
    Value tNombre;
};

// A room (DEPENDENCIAS).
struct Room {
    std::size_t row = 0;
    Value xDependencia;
    Value dDependencia;
};

// A unit, the group of pupils of one course (UNIDADES).
struct Unit {
    std::size_t row = 0;
    Value xUnidad;
    Value tNombre;
    Value xOfertaMatriG;  // its course
};

// A time frame (JORNADAS_ESCOLARES). Every record is one, whatever it holds; `enoughValues` says
// whether it is one that the steps of the other groups would have taken.
struct Frame {
    std::size_t row = 0;
    bool enoughValues = false;  // two values or more
    Value xPlaJorEscCen;
    Value cNombre;
    Value fInicio;
    Value fFin;
    // The four as the file gives them, untrimmed (Windows-1252): as the time-frame dialog shows
    // them.
    std::string codeGiven;
    std::string nameGiven;
    std::string startGiven;
    std::string endGiven;
};

// A time slot of a frame (TRAMOS_HORARIOS). Every record is one, whatever it holds.
struct Slot {
    std::size_t row = 0;
    bool enoughValues = false;  // two values or more
    Value xTramo;
    Value tHorCen;
    Value nInicio;  // minutes since midnight
    Value nFin;
    Value xPlaJorEscCen;  // its frame
    // As the file gives them, untrimmed (Windows-1252): the name and frame as the time-frame
    // dialog lists them, the times as a refusal quotes them (nothing when the record lacks one).
    std::string nameGiven;
    std::string frameGiven;
    std::optional<std::string> startGiven;
    std::optional<std::string> endGiven;
};

// A record that the steps pass over, having fewer than two values.
struct PassedOver {
    const char* group;  // one of the names of group_names.hpp
    std::size_t row = 0;
    bool noValues = false;  // it holds none at all
    Value first;            // its one value, when it has one
};

// The school of one Séneca export.
struct School {
    std::vector<Period> periods;  // at most two, in their order
    std::vector<Course> courses;
    std::vector<Subject> subjects;
    std::vector<Activity> activities;
    std::vector<Teacher> teachers;
    std::vector<Room> rooms;
    std::vector<Unit> units;
    std::vector<Frame> frames;
    std::vector<Slot> timeSlots;  // not `slots`, a word that Qt takes for itself
    // The records of the other groups that the steps pass over, group by group in the order the
    // file gives the groups, each group's in its order.
    std::vector<PassedOver> passedOver;
};

// A teacher's full name as Tempario keeps it: the two surnames and the name, one blank apart.
Value fullName(const Teacher& teacher);

}  // namespace quimbo::seneca
