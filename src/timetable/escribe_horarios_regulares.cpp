#include "timetable/escribe_horarios_regulares.hpp"

#include "common/error.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "timetable/activity.hpp"
#include "timetable/hora_a_minutos.hpp"
#include "timetable/seneca_writer.hpp"
#include "timetable/timetable_lookups.hpp"

namespace quimbo::timetable {

using text::isBlank;

namespace {

// The minutes of a slot's time, or the conversion error with the slot it belongs to.
std::string minutesOf(const std::string& time, const char* field, const Activity& a) {
    try {
        return HoraAMinutos(time);
    } catch (const Error& error) {
        throw Error(std::string(error.what()) + " (tabla DIASHORAST, campo " + field + ", tramo " +
                    text::cp1252ToUtf8(a.slot) + ")");
    }
}

void writeActividad(access::XmlStreamWriter& out, const Activity& a, const std::string& fInicio,
                    const std::string& fFin) {
    writeDato(out, "N_DIASEMANA", a.day);
    writeDato(out, "X_TRAMO", a.slot);
    writeDato(out, "X_DEPENDENCIA", a.room);
    writeDato(out, "X_UNIDAD", a.unit);
    writeDato(out, "X_OFERTAMATRIG", a.offer);
    writeDato(out, "X_MATERIAOMG", a.subject);
    writeDato(out, "F_INICIO", fInicio);
    writeDato(out, "F_FIN", fFin);
    writeDato(out, "N_HORINI", minutesOf(a.desde, "HORADESDE", a));
    writeDato(out, "N_HORFIN", minutesOf(a.hasta, "HORAHASTA", a));
    writeDato(out, "X_ACTIVIDAD", a.activity);
}

int countPlaced(const std::vector<SolucRow>& rows) {
    int count = 0;
    for (const SolucRow& row : rows) {
        count += row.day.get() != 0 ? 1 : 0;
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
    int teacher = 1;
    for (tables.proft.first(); !tables.proft.eof(); tables.proft.next()) {
        const std::string teacherCode = tables.proft.asText("X_EMPLEADO");
        const std::string postTakenOn = tables.proft.asText("F_TOMAPOS");
        const std::vector<SolucRow>& rows = lookups.rowsOf(tables.proft.asText("ABREV"));
        startGrupoDatos(out, "HORARIO_REGULAR_PROFESOR_" + std::to_string(teacher++));
        out.attribute("registros", std::to_string(countPlaced(rows)));
        writeDato(out, "X_EMPLEADO", teacherCode);
        writeDato(out, "F_TOMAPOS", postTakenOn);

        int activity = 1;
        for (const SolucRow& row : rows) {
            if (row.day.get() == 0) {
                continue;
            }
            const Activity a = translate(row, lookups);
            startGrupoDatos(out, "ACTIVIDAD_" + std::to_string(activity++));
            writeActividad(out, a, fInicio, fFin);
            out.endElement();
        }
        out.endElement();
    }
}

}  // namespace quimbo::timetable
