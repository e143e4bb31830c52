/*
 * Refuses a Séneca file whose period rows lack the school year's start or end date. The message
 * says which group lacks which date, and where the first timetable frame stands, since the dates
 * are taken from that frame when they are missing. Only the first period row is checked.
 */
#include "export/school_year_dates.hpp"

#include "export/file_refusal.hpp"
#include "export/traspasa_periodos.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

namespace {

// "el año académico (grupo ANNO_ACADEMICO) no trae la fecha de fin", of the first group that
// gives the year.
std::string whatTheYearLacks(const seneca::ExchangeDocument& document) {
    for (const seneca::Group& group : document.groups) {
        // The first group with enough values is taken as the year. Its second value is read as the
        // start and its third as the end, in the order the call passes them.
        if (group.values.hasEnoughValues()) {
            return (group.seq.empty() ? "el año académico (el primer grupo del archivo)"
                                      : "el año académico (grupo " + group.seq + ")") +
                   " no trae " +
                   missingSchoolYearDates(text::isBlank(group.values.value(1)),
                                          text::isBlank(group.values.value(2)));
        }
    }
    // Reached only when no group has enough values.
    return "el archivo no trae el año académico";
}

std::string whereTheFrameIs(const seneca::ExchangeDocument& document) {
    const auto frames = seneca::recordsOf(document, seneca::kJornadasEscolares);
    // An empty frame list gets its own wording, since there is no first frame to name.
    if (frames.empty()) {
        return "el archivo no tiene ningún marco horario (grupo JORNADAS_ESCOLARES), de donde se "
               "toman cuando faltan";
    }
    const seneca::Record& first = frames.front();
    return "el primer marco horario, «" + first.asWritten(1) + "» (clave " + first.asWritten(0) +
           ", grupo JORNADAS_ESCOLARES), de donde se toman cuando faltan, no las trae";
}

}  // namespace

std::string missingSchoolYearDates(bool noStart, bool noEnd) {
    // Meant for at least one missing date: with both present it would still read "la fecha de
    // fin".
    return noStart && noEnd ? "ni la fecha de inicio ni la de fin"
           : noStart        ? "la fecha de inicio"
                            : "la fecha de fin";
}

void requireSchoolYearDates(const seneca::ExchangeDocument& document) {
    const std::vector<PeriodRow> rows = periodRowsOf(document);
    // With no period rows there is nothing to check, and the file passes.
    if (rows.empty()) {
        return;
    }
    const bool noStart = text::isBlank(rows.front().start);
    const bool noEnd = text::isBlank(rows.front().end);
    if (!noStart && !noEnd) {
        return;
    }
    // The refusal gets two lines: the year's lack, ending in ";", and the frame's, ending in ".".
    refuseFile("no trae las fechas del curso escolar",
               {whatTheYearLacks(document) + ";", whereTheFrameIs(document) + "."},
               "Sin ellas, cada clase del horario volvería a Séneca sin fecha de inicio o de fin "
               "(F_INICIO, F_FIN), y Séneca no lo admitiría. Vuelva a exportar el archivo desde "
               "Séneca con las fechas del curso escolar.");
}

}  // namespace quimbo::exporting
