#include "timetable/escribe_horarios_regulares.hpp"

#include "common/error.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "timetable/actividad.hpp"
#include "timetable/hora_a_minutos.hpp"
#include "timetable/seneca_writer.hpp"
#include "timetable/timetable_lookups.hpp"

namespace quimbo::horario {

using clipper::EsBlanco;

namespace {

// The minutes of a slot's time, or the conversion error with the slot it belongs to.
std::string minutesOf(const std::string& time, const char* field, const Actividad& a) {
    try {
        return HoraAMinutos(time);
    } catch (const Error& error) {
        throw Error(std::string(error.what()) + " (tabla DIASHORAST, campo " + field + ", tramo " +
                    codepage::cp1252ToUtf8(a.tramo) + ")");
    }
}

void writeActividad(access::XmlStreamWriter& out, const Actividad& a, const std::string& fInicio,
                    const std::string& fFin) {
    writeDato(out, "N_DIASEMANA", a.dia);
    writeDato(out, "X_TRAMO", a.tramo);
    writeDato(out, "X_DEPENDENCIA", a.aula);
    writeDato(out, "X_UNIDAD", a.unidad);
    writeDato(out, "X_OFERTAMATRIG", a.oferta);
    writeDato(out, "X_MATERIAOMG", a.materia);
    writeDato(out, "F_INICIO", fInicio);
    writeDato(out, "F_FIN", fFin);
    writeDato(out, "N_HORINI", minutesOf(a.desde, "HORADESDE", a));
    writeDato(out, "N_HORFIN", minutesOf(a.hasta, "HORAHASTA", a));
    writeDato(out, "X_ACTIVIDAD", a.actividad);
}

int countPlaced(const std::vector<SolucRow>& rows) {
    int count = 0;
    for (const SolucRow& row : rows) {
        count += row.dia.get() != 0 ? 1 : 0;
    }
    return count;
}

}  // namespace

void EscribeHorariosRegulares(access::XmlStreamWriter& out, const std::string& fInicio,
                              const std::string& fFin, TablasHorario& tablas,
                              LookupStrategy strategy) {
    const auto lookups =
        strategy == LookupStrategy::Indexed ? indexedLookups(tablas) : scanningLookups(tablas);
    EscribeHorariosRegulares(out, fInicio, fFin, tablas, *lookups);
}

void EscribeHorariosRegulares(access::XmlStreamWriter& out, const std::string& fInicio,
                              const std::string& fFin, TablasHorario& tablas,
                              TimetableLookups& lookups) {
    int teacher = 1;
    for (tablas.proft.first(); !tablas.proft.eof(); tablas.proft.next()) {
        const std::string empleado = tablas.proft.asText("X_EMPLEADO");
        const std::string tomaPosesion = tablas.proft.asText("F_TOMAPOS");
        const std::vector<SolucRow>& rows = lookups.rowsOf(tablas.proft.asText("ABREV"));
        startGrupoDatos(out, "HORARIO_REGULAR_PROFESOR_" + std::to_string(teacher++));
        out.attribute("registros", std::to_string(countPlaced(rows)));
        writeDato(out, "X_EMPLEADO", empleado);
        writeDato(out, "F_TOMAPOS", tomaPosesion);

        int activity = 1;
        for (const SolucRow& row : rows) {
            if (row.dia.get() == 0) {
                continue;
            }
            const Actividad a = translate(row, lookups);
            startGrupoDatos(out, "ACTIVIDAD_" + std::to_string(activity++));
            writeActividad(out, a, fInicio, fFin);
            out.endElement();
        }
        out.endElement();
    }
}

}  // namespace quimbo::horario
