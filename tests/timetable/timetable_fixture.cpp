#include "timetable/timetable_fixture.hpp"

#include "tempario/working_tables.hpp"

namespace quimbo::test {

void SmallSchool::write(const std::filesystem::path& qtemp) const {
    writeTable(qtemp, "SOLUC", solucFields(), soluc);
    writeTable(qtemp, "PROFT", tempario::proftFields(), proft);
    writeTable(qtemp, "ASIGT", tempario::asigtFields(), asigt);
    writeTable(qtemp, "ASIGNOMT", tempario::asignomtFields(), asignomt);
    writeTable(qtemp, "ASIGNOMT2", tempario::asignomt2Fields(), asignomt2);
    writeTable(qtemp, "DIASHORAST", tempario::diashorastFields(), diashorast);
    writeTable(qtemp, "GRUPOST", tempario::grupostFields(), grupost);
}

OpenTimetableTables::OpenTimetableTables(const std::filesystem::path& qtemp)
    : soluc(qtemp, "SOLUC"),
      proft(qtemp, "PROFT"),
      asigt(qtemp, "ASIGT"),
      asignomt(qtemp, "ASIGNOMT"),
      diashorast(qtemp, "DIASHORAST"),
      grupost(qtemp, "GRUPOST"),
      asignomt2(qtemp, "ASIGNOMT2") {
    for (access::Table* t :
         {&soluc, &proft, &asigt, &asignomt, &diashorast, &grupost, &asignomt2}) {
        t->open(access::OpenMode::Exclusive);
    }
}

WrittenTimetables writeTimetables(tempario::TimetableTables& tables, LookupStrategy strategy,
                                  const std::string& fInicio, const std::string& fFin) {
    WrittenTimetables written;
    {
        access::XmlStreamWriter out(
            [&written](const char* bytes, std::size_t size) {
                written.xml.append(bytes, size);
                return true;
            },
            access::XmlDeclaration{}, "no se puede escribir");
        out.startElement("R");
        try {
            timetable::EscribeHorariosRegulares(out, fInicio, fFin, tables, strategy);
            out.endElement();
            out.finish();
        } catch (const std::exception& error) {
            written.error = error.what();
        }
    }  // what the writer still held reaches `written` as it goes
    return written;
}

}  // namespace quimbo::test
