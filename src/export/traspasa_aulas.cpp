/*
 * Rebuilds AULAT from the school's rooms, one row per room: its identifier as both ABREV and
 * DEPCENTRO and its description as NOMBRE. Re-creating the table drops the rooms stored before.
 */
#include "export/traspasa_aulas.hpp"

#include "access/table.hpp"
#include "seneca/school.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

void TraspasaAulas(const seneca::School& school, const std::filesystem::path& qtemp) {
    access::Table aulat(qtemp, tempario::kAulat);
    aulat.recreate(tempario::aulatFields());
    aulat.open();
    for (const seneca::Room& room : school.rooms) {
        const std::string& identifier = room.xDependencia.text;
        aulat.append();
        aulat.setText("ABREV", identifier);  // cut to its field as stored
        aulat.setText("NOMBRE", room.dDependencia.text);
        aulat.setText("DEPCENTRO", identifier);
        aulat.post();
    }
    aulat.close();
}

}  // namespace quimbo::exporting
