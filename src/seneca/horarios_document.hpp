#pragma once

// The HORARIOS document that Séneca imports, written as it is made: our SERVICIO envelope of
// module HORARIOS, its groups and values. Reading Séneca's documents is exchange_document's.

#include <functional>
#include <string>

#include "access/xml_stream_writer.hpp"
#include "seneca/exchange_document.hpp"

namespace quimbo::seneca {

// Starts `<grupo_datos seq="seq"`; the caller adds any attribute, the content, and ends it.
void startGrupoDatos(access::XmlStreamWriter& out, const std::string& seq);

// Writes `<dato nombre_dato="name">value</dato>`; an empty value has no content. The value is
// Windows-1252 text.
void writeDato(access::XmlStreamWriter& out, const char* name, const std::string& valueCp1252);

// The academic year of a Séneca export: the first 4 characters of the first element of its data
// block (a comment or processing instruction before it is not data), Windows-1252.
std::string academicYear(const seneca::ExchangeDocument& document);

// "2026/2027" for the academic year that Séneca numbers 2026 (Windows-1252 in, UTF-8 out); the
// trimmed text itself when it is not such a year, empty when unknown.
std::string academicYearText(const std::string& year);

// What the envelope says of the document: the academic year, the date and time it was made
// (`fecha`, as the user's regional settings write it) and the number of teachers' timetables.
struct HorariosHeading {
    std::string year;
    std::string madeAt;
    int teachers = 0;
};

// Writes the whole document: the SERVICIO envelope and its data block, with the academic year's
// group and the HORARIOS_REGULARES group, whose content `writeTimetables` writes; then finishes.
void writeHorariosDocument(access::XmlStreamWriter& out, const HorariosHeading& heading,
                           const std::function<void(access::XmlStreamWriter&)>& writeTimetables);

}  // namespace quimbo::seneca
