#pragma once

// The elements of a Séneca document, written into a stream as the HORARIOS file is made.

#include <string>

#include "access/xml_stream_writer.hpp"

namespace quimbo::timetable {

// Starts `<grupo_datos seq="seq"`; the caller adds any attribute, the content, and ends it.
void startGrupoDatos(access::XmlStreamWriter& out, const std::string& seq);

// Writes `<dato nombre_dato="name">value</dato>`; an empty value has no content. The value is
// Windows-1252 text.
void writeDato(access::XmlStreamWriter& out, const char* name, const std::string& valueCp1252);

}  // namespace quimbo::timetable
