/*
 * Writes the HORARIOS document for Séneca through an XmlStreamWriter and reads the academic year
 * out of an export. writeHorariosDocument opens SERVICIO, BLOQUE_DATOS and both groups in order
 * and lets the caller's callback fill HORARIOS_REGULARES while it is open. It then closes each
 * element and finishes the writer. Values are held in Windows-1252 and turned into UTF-8 only as
 * they are written.
 */
#include "seneca/horarios_document.hpp"

#include <algorithm>

#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::seneca {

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

std::string academicYear(const seneca::ExchangeDocument& document) {
    return text::Left(text::utf8ToCp1252(document.firstGroupText), 4);
}

void writeHorariosDocument(access::XmlStreamWriter& out, const HorariosHeading& heading,
                           const std::function<void(access::XmlStreamWriter&)>& writeTimetables) {
    out.startElement("SERVICIO");
    out.attribute("modulo", "HORARIOS");
    out.attribute("tipo", "I");
    out.attribute("autor", "TEMPARIO");
    out.attribute("fecha", heading.madeAt);
    out.startElement("BLOQUE_DATOS");
    startGrupoDatos(out, "ANNO_ACADEMICO");
    writeDato(out, "C_ANNO", heading.year);
    out.endElement();
    startGrupoDatos(out, kHorariosRegulares);
    // registros must be written before the callback adds the group's content, as startGrupoDatos
    // expects of its caller.
    out.attribute("registros", std::to_string(heading.teachers));
    writeTimetables(out);
    out.endElement();
    out.endElement();
    out.endElement();
    out.finish();
}

std::string academicYearText(const std::string& year) {
    const std::string trimmed = text::AllTrim(text::cp1252ToUtf8(year));
    if (trimmed.size() != 4 ||
        !std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return trimmed;
    }
    // For example, "2026" gives "2026/2027"; stoi cannot throw here, since all four characters are
    // digits.
    return trimmed + "/" + std::to_string(std::stoi(trimmed) + 1);
}

}  // namespace quimbo::seneca
