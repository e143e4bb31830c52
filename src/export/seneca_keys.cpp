/*
 * Checks that every Séneca key the export stores in Tempario's Windows-1252 text tables fits there
 * unchanged, and refuses the file otherwise. A fixed list of KeyPlace entries gives, for each
 * Séneca group, which value of a record is the key, how the record is named in messages, and which
 * table and field receive the key. keysNotKept checks every record of each group against each
 * entry, and requireKeysKeptWhole turns what it finds into one refusal. A group appears once for
 * each field that stores one of its keys.
 */
#include "export/seneca_keys.hpp"

#include <functional>
#include <optional>

#include "export/file_refusal.hpp"
#include "seneca/materia_fields.hpp"
#include "tempario/working_tables.hpp"
#include "text/codepage.hpp"

namespace quimbo::exporting {

namespace {

// Where a key of a Séneca group goes in Tempario's tables, and how its record is named.
struct KeyPlace {
    const char* group;
    const char* what;  // "la unidad"
    // A function rather than a number, because a subject's key position depends on its record, as
    // readSubject reads it.
    std::function<std::size_t(const seneca::Record&)> keyPosition;
    std::function<std::string(const seneca::Record&)> recordName;  // UTF-8
    const char* table;
    const char* field;
};

std::function<std::size_t(const seneca::Record&)> at(std::size_t position) {
    // For groups whose key is always at the same position.
    return [position](const seneca::Record&) { return position; };
}

std::function<std::string(const seneca::Record&)> named(std::size_t position) {
    return [position](const seneca::Record& record) { return record.asWritten(position); };
}

std::string teacherName(const seneca::Record& record) {
    // A teacher is named by its fourth, fifth and sixth values, joined by spaces.
    return record.asWritten(3) + " " + record.asWritten(4) + " " + record.asWritten(5);
}

std::string subjectName(const seneca::Record& record) {
    return record.asWritten(seneca::readSubject(record).namePosition);
}

std::size_t subjectKey(const seneca::Record& record) {
    return seneca::readSubject(record).identificadorPosition;
}

// Every key that the timetable export sends back to Séneca, or that ties the tables together.
const std::vector<KeyPlace>& keyPlaces() {
    using namespace tempario;
    // Built once, on the first call. Its order sets the order of the findings: by entry, then by
    // record.
    static const std::vector<KeyPlace> places = {
        {seneca::kJornadasEscolares, "el marco horario", at(0), named(1), kDiashorast, "MARCOXML"},
        {seneca::kTramosHorarios, "el tramo horario", at(0), named(1), kDiashorast, "CODDIHO"},
        {seneca::kTramosHorarios, "el tramo horario", at(4), named(1), kDiashorast, "MARCOXML"},
        {seneca::kCursosDelCentro, "el curso", at(0), named(1), kCursost, "CLAVE"},
        {seneca::kMaterias, "la materia", subjectKey, subjectName, kAsigt, "CLAVE"},
        {seneca::kMaterias, "la materia", at(0), subjectName, kAsigt, "CLAVECURSO"},
        {seneca::kActividades, "la actividad", at(1), named(2), kAsignomt, "CODTAREA"},
        {seneca::kEmpleados, "el profesor", at(0), teacherName, kProft, "X_EMPLEADO"},
        {seneca::kDependencias, "la dependencia", at(0), named(1), kAulat, "DEPCENTRO"},
        {seneca::kUnidades, "la unidad", at(0), named(1), kGrupost, "CLAVE"},
        {seneca::kUnidades, "la unidad", at(2), named(1), kGrupost, "CLAVECURSO"},
    };
    return places;
}

std::string characters(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " carácter" : " caracteres");
}

// Why the key cannot be kept; nothing when it can.
std::optional<std::string> whyNotKept(const seneca::Record& record, std::size_t position,
                                      const KeyPlace& place) {
    // E.g. "kAulat.DEPCENTRO" spelled out as the table's name, a dot and the field.
    const std::string stored = place.table + std::string(".") + place.field;
    const std::string original = record.original(position);
    // A non-empty original is read here as a key that changed on its way to Windows-1252. The
    // message names the characters Windows-1252 lacks and shows what the field would receive
    // instead.
    if (!original.empty()) {
        return "tiene " + text::charactersNotInCp1252(original) +
               ", que las tablas de Tempario (Windows-1252) no pueden guardar; " + stored +
               " recibiría «" + text::cp1252ToUtf8(record.value(position)) + "»";
    }
    const std::size_t width = tempario::textWidth(place.table, place.field);
    const std::size_t length = record.value(position).size();
    // The length is that of the Windows-1252 value: a key of 12 characters in a field 10 wide
    // gives "tiene 12 caracteres y … solo guarda 10 caracteres".
    if (length > width) {
        return "tiene " + characters(length) + " y " + stored + " solo guarda " + characters(width);
    }
    return std::nullopt;
}

}  // namespace

std::vector<KeyNotKept> keysNotKept(const seneca::ExchangeDocument& document) {
    std::vector<KeyNotKept> found;
    for (const KeyPlace& place : keyPlaces()) {
        // The count includes skipped records, so the number shown is the record's place in its
        // group, from 1.
        std::size_t row = 0;
        for (const seneca::Record& record : seneca::recordsOf(document, place.group)) {
            ++row;
            if (!record.hasEnoughValues()) {
                continue;  // the steps pass over it
            }
            const std::size_t position = place.keyPosition(record);
            // One record can give several findings, one for each entry of its group that fails.
            if (const auto why = whyNotKept(record, position, place)) {
                found.push_back({std::string(place.what) + " «" + place.recordName(record) + "» (" +
                                     place.group + ", registro " + std::to_string(row) + ")",
                                 record.asWritten(position), *why});
            }
        }
    }
    return found;
}

void requireKeysKeptWhole(const seneca::ExchangeDocument& document) {
    const std::vector<KeyNotKept> found = keysNotKept(document);
    if (found.empty()) {
        return;
    }
    std::vector<std::string> lines;
    for (const KeyNotKept& key : found) {
        lines.push_back(key.record + ": clave «" + key.key + "», que " + key.why + ".");
    }
    // One finding reads in the singular; three read "3 claves de Séneca no caben".
    refuseFile(std::string(found.size() == 1
                               ? "una clave de Séneca no cabe"
                               : std::to_string(found.size()) + " claves de Séneca no caben") +
                   " tal como viene en las tablas de Tempario, y el horario volvería a Séneca "
                   "con claves que no son las suyas",
               lines,
               "Compruebe que el archivo es el que exportó Séneca, sin retocar: las claves de "
               "Séneca no se pueden cambiar a mano.");
}

}  // namespace quimbo::exporting
