/*
 * Rebuilds PERIODOS with one row per school period. When the last row has a missing date, it takes
 * both dates of the first time frame, but only if that frame has enough values. With no periods,
 * nothing is written. Instead, the table's refusal of a value is turned into an error that
 * explains what is wrong with the Séneca file.
 */
#include "export/traspasa_periodos.hpp"

#include <string>

#include "access/table.hpp"
#include "common/error.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

namespace {

constexpr const char* kNoSchoolYear =
    ": ninguno de los dos primeros grupos del archivo de Séneca (el del año académico, "
    "ANNO_ACADEMICO) tiene al menos dos datos, así que la tabla PERIODOS no puede recibir el "
    "curso escolar ni sus fechas. Compruebe que el archivo es el que exportó Séneca, completo.";

}  // namespace

std::vector<PeriodRow> periodRowsOf(const seneca::School& school) {
    std::vector<PeriodRow> rows;
    for (const seneca::Period& period : school.periods) {
        rows.push_back({period.cAnno.text, period.fIniHorReg.text, period.fFinHorReg.text});
    }
    if (rows.empty()) {
        return rows;
    }
    PeriodRow& last = rows.back();
    // Only the last row is patched, and both dates are replaced together even if just one was
    // blank. Without a usable first frame the blanks are written as they are.
    if (text::isBlank(last.start) || text::isBlank(last.end)) {
        if (!school.frames.empty() && school.frames.front().enoughValues) {
            last.start = school.frames.front().fInicio.text;
            last.end = school.frames.front().fFin.text;
        }
    }
    return rows;
}

void TraspasaPeriodos(const seneca::School& school, const std::filesystem::path& qtemp) {
    access::Table periods(qtemp, tempario::kPeriodos);
    periods.recreate(tempario::periodosFields());
    periods.open();
    const std::vector<PeriodRow> rows = periodRowsOf(school);
    if (rows.empty()) {
        // With neither group usable there is no pending row, and the table refuses the values;
        // its words alone would not tell the user what is wrong with the file.
        try {
            // The write is made only to obtain the table's own refusal, whose text comes first in
            // the combined message.
            periods.setText("F_INICIO", "");
        } catch (const Error& refusal) {
            throw Error(std::string(refusal.what()) + kNoSchoolYear);
        }
    }
    for (const PeriodRow& row : rows) {
        periods.append();
        periods.setText("CURSOANNO", row.year);
        periods.setText("F_INICIO", row.start);
        periods.setText("F_FIN", row.end);
        periods.post();
    }
    periods.close();
}

}  // namespace quimbo::exporting
