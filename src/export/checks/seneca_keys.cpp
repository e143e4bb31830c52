/*
 * Checks that every Séneca key that must pass through Tempario's tables unchanged can be stored
 * there. A key must be representable in Windows-1252 and fit the width of its column. keysNotKept
 * walks each group through KeyCheck, which applies whyNotKept to the chosen field of each record.
 * requireKeysKeptWhole turns the findings into one refusal through refuseFile.
 */
#include "export/checks/seneca_keys.hpp"

#include <optional>

#include "export/checks/file_refusal.hpp"
#include "tempario/working_tables.hpp"
#include "text/codepage.hpp"

namespace quimbo::exporting::checks {

namespace {

// Where a key of a Séneca group goes in Tempario's tables, and how its record is named.
struct KeyPlace {
    const char* group;
    const char* what;  // "la unidad"
    const char* table;
    const char* field;
};

// 1 gives "1 carácter"; 5 gives "5 caracteres".
std::string characters(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " carácter" : " caracteres");
}

// Why the key cannot be kept; nothing when it can.
std::optional<std::string> whyNotKept(const seneca::Value& key, const KeyPlace& place) {
    const std::string stored = place.table + std::string(".") + place.field;
    // Checked before the width, so a key that lost characters in conversion is reported for those
    // characters even when it is also too long. The message also shows what the table would
    // receive, converted back to UTF-8 for display.
    if (key.changed()) {
        return "tiene " + text::charactersNotInCp1252(key.original) +
               ", que las tablas de Tempario (Windows-1252) no pueden guardar; " + stored +
               " recibiría «" + text::cp1252ToUtf8(key.text) + "»";
    }
    // The length is the byte count of the Windows-1252 text, one byte a character. A 12-character
    // key against a width of 10 gives "tiene 12 caracteres y … solo guarda 10 caracteres".
    const std::size_t width = tempario::textWidth(place.table, place.field);
    const std::size_t length = key.text.size();
    if (length > width) {
        return "tiene " + characters(length) + " y " + stored + " solo guarda " + characters(width);
    }
    return std::nullopt;
}

// Frames and slots are kept whatever they hold; their keys are checked where the steps of the
// other groups would take the record, as are those of every other record the school keeps.
bool checked(const seneca::Frame& frame) {
    // A frame or slot short of values is skipped, so none of its keys is reported.
    return frame.enoughValues;
}
bool checked(const seneca::Slot& slot) {
    return slot.enoughValues;
}
template <typename Thing>
bool checked(const Thing&) {
    return true;
}

// Collects the keys not kept, place by place, each place's records in their order.
class KeyCheck {
  public:
    // Keeps a reference to the caller's vector, which must outlive this object; findings are only
    // appended to it.
    explicit KeyCheck(std::vector<KeyNotKept>& found) : found_(found) {}

    // `key` and `name` (UTF-8) give each record's key and name.
    template <typename Thing, typename Key, typename Name>
    void check(const std::vector<Thing>& things, const KeyPlace& place, Key key, Name name) {
        for (const Thing& thing : things) {
            if (!checked(thing)) {
                continue;
            }
            // The accessors return references into the record, so each key is checked where it
            // lies.
            const seneca::Value& value = key(thing);
            if (const auto why = whyNotKept(value, place)) {
                // Each finding names the record by its kind, name, group and row, as in "la unidad
                // «1ºA» (<group>, registro 4)", beside the key as written and the reason.
                found_.push_back({std::string(place.what) + " «" + name(thing) + "» (" +
                                      place.group + ", registro " + std::to_string(thing.row) + ")",
                                  value.asWritten(), *why});
            }
        }
    }

  private:
    std::vector<KeyNotKept>& found_;
};

}  // namespace

// Every key that the timetable export sends back to Séneca, or that ties the tables together.
std::vector<KeyNotKept> keysNotKept(const seneca::School& school) {
    using namespace tempario;
    std::vector<KeyNotKept> found;
    KeyCheck keys(found);
    const auto frameName = [](const seneca::Frame& frame) { return frame.cNombre.asWritten(); };
    const auto slotName = [](const seneca::Slot& slot) { return slot.tHorCen.asWritten(); };
    const auto subjectName = [](const seneca::Subject& s) { return s.dMateriaC.asWritten(); };
    const auto unitName = [](const seneca::Unit& unit) { return unit.tNombre.asWritten(); };
    // The order of these calls sets the order of the findings, and so of the refusal's lines.
    // Slots, subjects and units are checked twice, once for each field they carry into a different
    // column.
    keys.check(
        school.frames, {seneca::kJornadasEscolares, "el marco horario", kDiashorast, "MARCOXML"},
        [](const seneca::Frame& frame) -> const auto& { return frame.xPlaJorEscCen; }, frameName);
    keys.check(
        school.timeSlots, {seneca::kTramosHorarios, "el tramo horario", kDiashorast, "CODDIHO"},
        [](const seneca::Slot& slot) -> const auto& { return slot.xTramo; }, slotName);
    keys.check(
        school.timeSlots, {seneca::kTramosHorarios, "el tramo horario", kDiashorast, "MARCOXML"},
        [](const seneca::Slot& slot) -> const auto& { return slot.xPlaJorEscCen; }, slotName);
    keys.check(
        school.courses, {seneca::kCursosDelCentro, "el curso", kCursost, "CLAVE"},
        [](const seneca::Course& course) -> const auto& { return course.xOfertaMatriG; },
        [](const seneca::Course& course) { return course.dOfertaMatriG.asWritten(); });
    keys.check(
        school.subjects, {seneca::kMaterias, "la materia", kAsigt, "CLAVE"},
        [](const seneca::Subject& s) -> const auto& { return s.xMateriaOmg; }, subjectName);
    keys.check(
        school.subjects, {seneca::kMaterias, "la materia", kAsigt, "CLAVECURSO"},
        [](const seneca::Subject& s) -> const auto& { return s.xOfertaMatriG; }, subjectName);
    keys.check(
        school.activities, {seneca::kActividades, "la actividad", kAsignomt, "CODTAREA"},
        [](const seneca::Activity& a) -> const auto& { return a.xActividad; },
        [](const seneca::Activity& a) { return a.dActividad.asWritten(); });
    keys.check(
        school.teachers, {seneca::kEmpleados, "el profesor", kProft, "X_EMPLEADO"},
        [](const seneca::Teacher& teacher) -> const auto& { return teacher.xEmpleado; },
        [](const seneca::Teacher& teacher) { return seneca::fullName(teacher).asWritten(); });
    keys.check(
        school.rooms, {seneca::kDependencias, "la dependencia", kAulat, "DEPCENTRO"},
        [](const seneca::Room& room) -> const auto& { return room.xDependencia; },
        [](const seneca::Room& room) { return room.dDependencia.asWritten(); });
    keys.check(
        school.units, {seneca::kUnidades, "la unidad", kGrupost, "CLAVE"},
        [](const seneca::Unit& unit) -> const auto& { return unit.xUnidad; }, unitName);
    keys.check(
        school.units, {seneca::kUnidades, "la unidad", kGrupost, "CLAVECURSO"},
        [](const seneca::Unit& unit) -> const auto& { return unit.xOfertaMatriG; }, unitName);
    return found;
}

void requireKeysKeptWhole(const seneca::School& school) {
    const std::vector<KeyNotKept> found = keysNotKept(school);
    if (found.empty()) {
        return;
    }
    std::vector<std::string> lines;
    for (const KeyNotKept& key : found) {
        // Each line reads as the record, then its key as written, then the reason it cannot be
        // kept.
        lines.push_back(key.record + ": clave «" + key.key + "», que " + key.why + ".");
    }
    // The heading agrees in number with the findings: one gives "una clave de Séneca no cabe",
    // three give "3 claves de Séneca no caben".
    refuseFile(std::string(found.size() == 1
                               ? "una clave de Séneca no cabe"
                               : std::to_string(found.size()) + " claves de Séneca no caben") +
                   " tal como viene en las tablas de Tempario, y el horario volvería a Séneca "
                   "con claves que no son las suyas",
               lines,
               "Compruebe que el archivo es el que exportó Séneca, sin retocar: las claves de "
               "Séneca no se pueden cambiar a mano.");
}

}  // namespace quimbo::exporting::checks
