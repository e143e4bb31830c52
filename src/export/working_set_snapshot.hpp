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
#include "tempario/working_set_images.hpp"

namespace quimbo::exporting {

// One thing of the school as a table holds it: its Séneca key and its name (Windows-1252).
struct KeyedName {
    std::string key;
    std::string name;
};

// The rows of the tables by the fields that the review reads of them, each member named after
// the field it copies.
struct SnapshotCourse {  // CURSOST
    std::string clave;
    std::string estud;
    std::string nivel;
    std::string curso;
};

struct SnapshotUnit {  // GRUPOST
    std::string clave;
    std::string abrev;
    std::string claveCurso;
};

struct SnapshotSlot {  // DIASHORAST
    std::string marcoXml;
    std::string codDiHo;
    int dia = 0;
    std::string textoHor;
    std::string horaDesde;
    std::string horaHasta;
};

// One subject offered to one unit (an ASIGT row).
struct SnapshotOffer {
    std::string cGrup;  // the unit's abbreviation
    std::string clave;  // the subject's Séneca key
    std::string cAsig;  // the subject's code in Tempario
    std::string cProf;  // the teacher's abbreviation, once Tempario assigns one
    std::string cAula;  // the room's abbreviation, likewise
};

struct WorkingSetSnapshot {
    std::string cursoAnno;  // PERIODOS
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

// The same of a set held as its images: what the folder's tables would read as, once the images
// are written there. Throws quimbo::Error when a field read is none of its table's.
std::optional<WorkingSetSnapshot> readWorkingSet(const tempario::WorkingSetImages& images);

}  // namespace quimbo::exporting
