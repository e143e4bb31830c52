#include "export/traspasa_periodos.hpp"

#include "access/table.hpp"
#include "seneca/exchange_document.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

void TraspasaPeriodos(const seneca::ExchangeDocument& document,
                      const std::filesystem::path& qtemp) {
    access::recreateTable(qtemp, tempario::kPeriodos, tempario::periodosFields());
    access::Table periods(qtemp, tempario::kPeriodos);
    periods.open();

    std::string year;
    std::string start;
    std::string end;
    const auto groups = seneca::topLevelGroups(document);
    for (std::size_t index = 0; index < 2 && index < groups.size(); ++index) {
        const seneca::Record& group = groups[index];
        if (!group.hasEnoughValues()) {
            continue;
        }
        year = group.value(0);
        start = group.value(1);
        end = group.value(2);
        periods.append();
        periods.setText("CURSOANNO", year);
        periods.setText("F_INICIO", start);
        periods.setText("F_FIN", end);
    }

    if (text::isBlank(start) || text::isBlank(end)) {
        const auto frames = seneca::recordsOf(document, seneca::kJornadasEscolares);
        if (!frames.empty() && frames.front().hasEnoughValues()) {
            start = frames.front().value(2);
            end = frames.front().value(3);
        }
    }
    // With neither group usable there is no pending row, and the table refuses the values.
    periods.setText("F_INICIO", start);
    periods.setText("F_FIN", end);
    periods.post();
    periods.close();
}

}  // namespace quimbo::exporting
