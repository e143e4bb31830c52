/*
 * Refuses a school whose first PERIODOS row lacks a start or an end date, before anything is
 * built. The decision is taken on the rows that periodRowsOf builds. The refusal's wording comes
 * from the school's own first period group, naming the date it lacks, and from its first frame,
 * named as the place the dates are taken from when they are missing.
 */
#include "export/checks/school_year_dates.hpp"

#include "export/checks/file_refusal.hpp"
#include "export/traspasa_periodos.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting::checks {

namespace {

// "el año académico (grupo ANNO_ACADEMICO) no trae la fecha de fin", of the first group that
// gives the year.
std::string whatTheYearLacks(const seneca::School& school) {
    // With no period group there is no year to name, so the whole year is reported missing.
    if (school.periods.empty()) {
        return "el archivo no trae el año académico";
    }
    const seneca::Period& year = school.periods.front();
    // A group without a sequence number is named as the file's first group instead.
    return (year.seq.empty() ? "el año académico (el primer grupo del archivo)"
                             : "el año académico (grupo " + year.seq + ")") +
           " no trae " +
           missingSchoolYearDates(text::isBlank(year.fIniHorReg.text),
                                  text::isBlank(year.fFinHorReg.text));
}

std::string whereTheFrameIs(const seneca::School& school) {
    if (school.frames.empty()) {
        return "el archivo no tiene ningún marco horario (grupo JORNADAS_ESCOLARES), de donde se "
               "toman cuando faltan";
    }
    // Only the first frame is named, as the refusal sends the reader to the one frame the dates
    // would come from.
    const seneca::Frame& first = school.frames.front();
    return "el primer marco horario, «" + first.cNombre.asWritten() + "» (clave " +
           first.xPlaJorEscCen.asWritten() +
           ", grupo JORNADAS_ESCOLARES), de donde se toman cuando faltan, no las trae";
}

}  // namespace

std::string missingSchoolYearDates(bool noStart, bool noEnd) {
    // Both flags set gives the "ni … ni" form. Otherwise noStart alone picks the start date and
    // every other case gives the end date, including a call with both flags false.
    return noStart && noEnd ? "ni la fecha de inicio ni la de fin"
           : noStart        ? "la fecha de inicio"
                            : "la fecha de fin";
}

void requireSchoolYearDates(const seneca::School& school) {
    const std::vector<PeriodRow> rows = periodRowsOf(school);
    if (rows.empty()) {
        return;
    }
    // Only the first row is checked. Its two dates are tested separately, so the refusal can name
    // exactly the one missing, or both.
    const bool noStart = text::isBlank(rows.front().start);
    const bool noEnd = text::isBlank(rows.front().end);
    if (!noStart && !noEnd) {
        return;
    }
    refuseFile("no trae las fechas del curso escolar",
               {whatTheYearLacks(school) + ";", whereTheFrameIs(school) + "."},
               "Sin ellas, cada clase del horario volvería a Séneca sin fecha de inicio o de fin "
               "(F_INICIO, F_FIN), y Séneca no lo admitiría. Vuelva a exportar el archivo desde "
               "Séneca con las fechas del curso escolar.");
}

}  // namespace quimbo::exporting::checks
