#include "export/traspasa_periodos.hpp"

#include "access/table.hpp"
#include "seneca/exchange_document.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

std::vector<PeriodRow> periodRowsOf(const seneca::ExchangeDocument& document) {
    std::vector<PeriodRow> rows;
    const auto groups = seneca::topLevelGroups(document);
    for (std::size_t index = 0; index < 2 && index < groups.size(); ++index) {
        const seneca::Record& group = groups[index];
        if (group.hasEnoughValues()) {
            rows.push_back({group.value(0), group.value(1), group.value(2)});
        }
    }
    if (rows.empty()) {
        return rows;
    }
    PeriodRow& last = rows.back();
    if (text::isBlank(last.start) || text::isBlank(last.end)) {
        const auto frames = seneca::recordsOf(document, seneca::kJornadasEscolares);
        if (!frames.empty() && frames.front().hasEnoughValues()) {
            last.start = frames.front().value(2);
            last.end = frames.front().value(3);
        }
    }
    return rows;
}

void TraspasaPeriodos(const seneca::ExchangeDocument& document,
                      const std::filesystem::path& qtemp) {
    access::recreateTable(qtemp, tempario::kPeriodos, tempario::periodosFields());
    access::Table periods(qtemp, tempario::kPeriodos);
    periods.open();
    const std::vector<PeriodRow> rows = periodRowsOf(document);
    if (rows.empty()) {
        // With neither group usable there is no pending row, and the table refuses the values.
        periods.setText("F_INICIO", "");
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
