/*
 * Writes the grupo_datos opening and the dato elements of a Séneca document, converting each dato
 * value from Windows-1252 to UTF-8 as it is written.
 */
#include "timetable/seneca_writer.hpp"

#include "text/codepage.hpp"

namespace quimbo::timetable {

void startGrupoDatos(access::XmlStreamWriter& out, const std::string& seq) {
    out.startElement("grupo_datos");
    out.attribute("seq", seq);
}

void writeDato(access::XmlStreamWriter& out, const char* name, const std::string& valueCp1252) {
    out.startElement("dato");
    out.attribute("nombre_dato", name);
    out.text(text::cp1252ToUtf8(valueCp1252));
    out.endElement();
}

}  // namespace quimbo::timetable
