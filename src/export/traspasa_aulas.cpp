#include "export/traspasa_aulas.hpp"

#include "access/table.hpp"
#include "seneca/exchange_document.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

void TraspasaAulas(const seneca::ExchangeDocument& document, const std::filesystem::path& qtemp) {
    access::recreateTable(qtemp, tempario::kAulat, tempario::aulatFields());
    const auto records = seneca::recordsOf(document, seneca::kDependencias);
    access::Table aulat(qtemp, tempario::kAulat);
    aulat.open();
    for (const seneca::Record& record : records) {
        if (!record.hasEnoughValues()) {
            continue;
        }
        const std::string identifier = record.value(0);
        aulat.append();
        aulat.setText("ABREV", identifier);  // cut to its field as stored
        aulat.setText("NOMBRE", record.value(1));
        aulat.setText("DEPCENTRO", identifier);
        aulat.post();
    }
    aulat.close();
}

}  // namespace quimbo::exporting
