#pragma once

// What a folder's working tables hold: the fields by which an export's review tells the things
// of the school apart (their Séneca keys) and names them, and every row whole, so that the review
// can compare each field: the tables an export wrote, or those it replaced.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export/text_rows.hpp"

namespace quimbo::exporting {

// One thing of the school as a table holds it: its Séneca key and its name (Windows-1252).
struct KeyedName {
    std::string key;
    std::string name;
};

struct SnapshotCourse {
    std::string key;  // CURSOST.CLAVE
    std::string name;
    std::string level;
    std::string grade;
};

struct SnapshotUnit {
    std::string key;  // GRUPOST.CLAVE
    std::string abbreviation;
    std::string courseKey;
};

struct SnapshotSlot {
    std::string frame;  // DIASHORAST.MARCOXML
    std::string key;    // CODDIHO
    int day = 0;
    std::string name;  // TEXTOHOR
    std::string from;
    std::string to;
};

// One subject offered to one unit (an ASIGT row).
struct SnapshotOffer {
    std::string unit;         // CGRUP, the unit's abbreviation
    std::string subjectKey;   // CLAVE, the subject's Séneca key
    std::string subjectCode;  // CASIG, the subject's code in Tempario
    std::string teacher;      // CPROF: the teacher's abbreviation, once Tempario assigns one
    std::string room;         // CAULA: the room's abbreviation, likewise
};

struct WorkingSetSnapshot {
    std::string academicYear;  // PERIODOS.CURSOANNO
    std::vector<SnapshotCourse> courses;
    std::vector<SnapshotUnit> units;
    std::vector<KeyedName> subjects;            // Séneca's subjects (ASIGNOMT2): MATERIA, NOMBRE
    std::vector<KeyedName> subjectsInTempario;  // ASIGNOMT rows of subjects: COD, NOMBRE
    std::vector<KeyedName> activities;          // ASIGNOMT rows of activities
    std::vector<KeyedName> teachers;            // PROFT: X_EMPLEADO, NOMBRE
    std::vector<KeyedName> rooms;               // AULAT: DEPCENTRO, NOMBRE
    std::vector<SnapshotSlot> slots;
    std::vector<SnapshotOffer> offers;
    std::map<std::string, std::string> teacherNames;  // PROFT.NOMBRE by ABREV
    std::map<std::string, std::string> roomNames;     // AULAT.NOMBRE by ABREV
    std::map<std::string, int> rows;         // the rows of each table found, by the table's name
    std::map<std::string, TextRows> tables;  // every row of each table found, whole, likewise
};

// The working tables of `directory`, each read with others free to read it too; nothing when
// the folder has none of the nine. A table that is missing reads as empty; a field that an older
// table lacks reads as empty text. Throws quimbo::Error when a table cannot be read, and when a
// field read is none of its table's (see FieldReader).
std::optional<WorkingSetSnapshot> readWorkingSet(const std::filesystem::path& directory);

}  // namespace quimbo::exporting
