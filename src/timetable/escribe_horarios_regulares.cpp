/*
 * Writes each teacher's HORARIOS group. The first overload builds indexed or scanning look-ups and
 * hands them to the second. The second walks PROFT in table order, takes each teacher's SOLUC rows
 * from the look-ups by abbreviation, and writes one ACTIVIDAD group for each placed row as
 * translate renders it. A time that cannot be turned into minutes throws, and the writing stops at
 * that activity.
 */
#include "timetable/escribe_horarios_regulares.hpp"

#include "common/error.hpp"
#include "seneca/horarios_document.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "timetable/activity.hpp"
#include "timetable/hora_a_minutos.hpp"
#include "timetable/timetable_lookups.hpp"

namespace quimbo::timetable {

using text::isBlank;

namespace {

// The minutes of a slot's time, or the conversion error with the slot it belongs to.
std::string minutesOf(const std::string& time, const char* field, const Activity& a) {
    try {
        // Rethrows with the table, the field and the slot's code appended, so the error names the
        // row to correct.
        return HoraAMinutos(time);
    } catch (const Error& error) {
        throw Error(std::string(error.what()) + " (tabla DIASHORAST, campo " + field + ", tramo " +
                    text::cp1252ToUtf8(a.xTramo) + ")");
    }
}

void writeActividad(access::XmlStreamWriter& out, const Activity& a, const std::string& fInicio,
                    const std::string& fFin) {
    seneca::writeDato(out, "N_DIASEMANA", a.nDiaSemana);
    seneca::writeDato(out, "X_TRAMO", a.xTramo);
    seneca::writeDato(out, "X_DEPENDENCIA", a.xDependencia);
    seneca::writeDato(out, "X_UNIDAD", a.xUnidad);
    seneca::writeDato(out, "X_OFERTAMATRIG", a.xOfertaMatrig);
    seneca::writeDato(out, "X_MATERIAOMG", a.xMateriaOmg);
    // Every activity carries the same school-year dates.
    seneca::writeDato(out, "F_INICIO", fInicio);
    seneca::writeDato(out, "F_FIN", fFin);
    seneca::writeDato(out, "N_HORINI", minutesOf(a.horaDesde, "HORADESDE", a));
    seneca::writeDato(out, "N_HORFIN", minutesOf(a.horaHasta, "HORAHASTA", a));
    seneca::writeDato(out, "X_ACTIVIDAD", a.xActividad);
}

// Counts the same rows that the activity loop writes, since both skip DIA 0, so registros matches
// the number of ACTIVIDAD groups.
int countPlaced(const std::vector<SolucRow>& rows) {
    int count = 0;
    for (const SolucRow& row : rows) {
        count += row.dia.get() != 0 ? 1 : 0;
    }
    return count;
}

}  // namespace

void EscribeHorariosRegulares(access::XmlStreamWriter& out, const std::string& fInicio,
                              const std::string& fFin, TimetableTables& tables,
                              LookupStrategy strategy) {
    const auto lookups =
        strategy == LookupStrategy::Indexed ? indexedLookups(tables) : scanningLookups(tables);
    EscribeHorariosRegulares(out, fInicio, fFin, tables, *lookups);
}

void EscribeHorariosRegulares(access::XmlStreamWriter& out, const std::string& fInicio,
                              const std::string& fFin, TimetableTables& tables,
                              TimetableLookups& lookups) {
    // Group numbers run from 1 across all teachers; activity numbers restart at 1 for each
    // teacher.
    int teacher = 1;
    for (tables.proft.first(); !tables.proft.eof(); tables.proft.next()) {
        const std::string teacherCode = tables.proft.asText("X_EMPLEADO");
        const std::string postTakenOn = tables.proft.asText("F_TOMAPOS");
        const std::vector<SolucRow>& rows = lookups.rowsOf(tables.proft.asText("ABREV"));
        seneca::startGrupoDatos(out, "HORARIO_REGULAR_PROFESOR_" + std::to_string(teacher++));
        // The count is taken before the activities are written, since it goes on the group ahead
        // of them.
        out.attribute("registros", std::to_string(countPlaced(rows)));
        seneca::writeDato(out, "X_EMPLEADO", teacherCode);
        seneca::writeDato(out, "F_TOMAPOS", postTakenOn);

        int activity = 1;
        for (const SolucRow& row : rows) {
            if (row.dia.get() == 0) {
                continue;
            }
            const Activity a = translate(row, lookups);
            seneca::startGrupoDatos(out, "ACTIVIDAD_" + std::to_string(activity++));
            writeActividad(out, a, fInicio, fFin);
            // Closes the ACTIVIDAD group; the endElement below closes the teacher's group.
            out.endElement();
        }
        out.endElement();
    }
}

}  // namespace quimbo::timetable
