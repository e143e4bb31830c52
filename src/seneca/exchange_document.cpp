/*
 * Holds the read side of an exchange document. Record hands out each dato by position, with an
 * empty fallback for positions it lacks. datoFromUtf8 stores text in Windows-1252 and keeps the
 * UTF-8 beside it only when that conversion loses something. recordsOf and topLevelGroups collect
 * pointers into the document's own records, so the document must outlive the RecordList they
 * return. isHorariosDocument tells the two kinds of file apart from the root's tipo and the group
 * names.
 */
#include "seneca/exchange_document.hpp"

#include <algorithm>
#include <set>

#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::seneca {

namespace {

// Shared empty string, so that raw and nombreDato can return a reference for a missing position.
const std::string kNothing;

}  // namespace

const std::string& Record::raw(std::size_t position) const {
    return position < datos_.size() ? datos_[position].text : kNothing;
}

std::string Record::value(std::size_t position) const {
    return text::AllTrim(raw(position));
}

Dato datoFromUtf8(const std::string& utf8, std::string nombreDato) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        return {utf8, std::move(nombreDato)};
    }
    const bool held = text::holdsInCp1252(utf8);
    // original stays empty whenever holdsInCp1252 accepts the text; a value with a character
    // outside Windows-1252 keeps its UTF-8 next to the converted text.
    return {text::utf8ToCp1252(utf8), std::move(nombreDato), held ? std::string() : utf8};
}

const std::string& Record::nombreDato(std::size_t position) const {
    return position < datos_.size() ? datos_[position].nombreDato : kNothing;
}

RecordList recordsOf(const ExchangeDocument& document, const std::string& group) {
    if (group.empty()) {
        return topLevelGroups(document);
    }
    RecordList records;
    for (const Group& each : document.groups) {
        if (each.seq == group) {
            for (const Record& record : each.records) {
                records.add(record);
            }
        }
    }
    return records;
}

RecordList topLevelGroups(const ExchangeDocument& document) {
    RecordList groups;
    for (const Group& group : document.groups) {
        groups.add(group.values);
    }
    return groups;
}

bool hasDataBlock(const ExchangeDocument& document) {
    return !document.groups.empty();
}

bool isHorariosDocument(const ExchangeDocument& document) {
    if (document.rootTipo == "I") {
        return true;
    }
    // Any export group ends the search at once with false; otherwise the result is true only if a
    // HORARIOS_REGULARES group was seen.
    static const std::set<std::string> exportGroups = {
        kCursosDelCentro, kMaterias, kActividades,       kEmpleados,
        kDependencias,    kUnidades, kJornadasEscolares, kTramosHorarios};
    bool timetables = false;
    for (const Group& group : document.groups) {
        if (exportGroups.contains(group.seq)) {
            return false;
        }
        timetables = timetables || group.seq == kHorariosRegulares;
    }
    return timetables;
}

}  // namespace quimbo::seneca
