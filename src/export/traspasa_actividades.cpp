#include "export/traspasa_actividades.hpp"

#include "access/table.hpp"
#include "seneca/exchange_document.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

void TraspasaActividades(const seneca::ExchangeDocument& document,
                         const std::filesystem::path& qtemp, SubjectRegistry& registro) {
    const auto records = seneca::recordsOf(document, seneca::kActividades);
    access::Table asignomt(qtemp, tempario::kAsignomt);
    asignomt.open();
    for (const seneca::Record& record : records) {
        if (!record.hasEnoughValues()) {
            continue;
        }
        const std::string name = record.value(2);
        const std::string identifier = record.value(1);
        asignomt.append();
        asignomt.setText("COD", identifier);
        asignomt.setText("CODLARGO", name);  // cut to its field as stored
        asignomt.setText("NOMBRE", name);
        asignomt.setText("CODTAREA", identifier);
        asignomt.setBoolean("ESTAREA", true);
        asignomt.post();
    }
    asignomt.close();
    registro.clear();
}

}  // namespace quimbo::exporting
