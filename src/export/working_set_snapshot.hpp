#pragma once

// What a folder's working tables hold: the fields by which an export's review tells the things
// of the school apart (their Séneca keys) and names them, and every row whole, so that the review
// can compare each field: the tables an export wrote, or those it replaced.

#include <filesystem>
#include <map>
#include <memory>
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
    bool operator==(const KeyedName&) const = default;
};

// The rows of the tables by the fields that the review reads of them, each member named after
// the field it copies.
struct SnapshotCourse {  // CURSOST
    std::string clave;
    std::string estud;
    std::string nivel;
    std::string curso;
    bool operator==(const SnapshotCourse&) const = default;
};

struct SnapshotUnit {  // GRUPOST
    std::string clave;
    std::string abrev;
    std::string claveCurso;
    bool operator==(const SnapshotUnit&) const = default;
};

struct SnapshotSlot {  // DIASHORAST
    std::string marcoXml;
    std::string codDiHo;
    int dia = 0;
    std::string textoHor;
    std::string horaDesde;
    std::string horaHasta;
    bool operator==(const SnapshotSlot&) const = default;
};

// One subject offered to one unit (an ASIGT row).
struct SnapshotOffer {
    std::string cGrup;  // the unit's abbreviation
    std::string clave;  // the subject's Séneca key
    std::string cAsig;  // the subject's code in Tempario
    std::string cProf;  // the teacher's abbreviation, once Tempario assigns one
    std::string cAula;  // the room's abbreviation, likewise
    bool operator==(const SnapshotOffer&) const = default;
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
    std::vector<SnapshotSlot> timeSlots;        // DIASHORAST (not `slots`: Qt takes that word)
    std::vector<SnapshotOffer> offers;
    std::map<std::string, std::string> teacherNames;  // PROFT.NOMBRE by ABREV
    std::map<std::string, std::string> roomNames;     // AULAT.NOMBRE by ABREV
    std::map<std::string, int> rows;  // the rows of each table found, by the table's name
    // Every row of each table found, whole, likewise; shared with a snapshot of a table of the same
    // bytes (see readWorkingSetBeside).
    std::map<std::string, std::shared_ptr<const TableRows>> tables;

    // Every member alike, the rows of each table compared whole.
    bool operator==(const WorkingSetSnapshot& other) const;
    // True when, of each of `tables`, both sets hold the rows read from the very same bytes (one
    // set took them from the other, see readWorkingSetBeside), or neither holds it: nothing read
    // of those tables can differ between the two, and comparing them would find nothing.
    bool sameTables(const WorkingSetSnapshot& other, const std::vector<const char*>& tables) const;
    // The same of every table.
    bool sameTables(const WorkingSetSnapshot& other) const { return tables == other.tables; }
};

// The working tables of `directory`, each read with others free to read it too; nothing when
// the folder has none of the nine. A table that is missing reads as empty; a field that an older
// table lacks reads as empty text. Throws quimbo::Error when a table cannot be read, and when a
// field read is none of its table's (see FieldReader).
std::optional<WorkingSetSnapshot> readWorkingSet(const std::filesystem::path& directory);

// The same of a set held as its images: what the folder's tables would read as, once the images
// are written there. Throws quimbo::Error when a field read is none of its table's.
std::optional<WorkingSetSnapshot> readWorkingSet(const tempario::WorkingSetImages& images);

// What a snapshot keeps of ASIGT's offers: each of them, or none, for a set read only for the
// names and the fields of its tables (its rows are counted and read whole all the same).
enum class Offers { Kept, NotKept };

// The same, where a table whose bytes are those of the same table in `knownImages` is taken from
// `known` (read from those images) instead of being decoded again: the tables an export replaces,
// most of them as it wrote them again.
std::optional<WorkingSetSnapshot> readWorkingSetBeside(
    const tempario::WorkingSetImages& images, const tempario::WorkingSetImages& knownImages,
    const WorkingSetSnapshot& known, Offers offers = Offers::Kept);

}  // namespace quimbo::exporting
