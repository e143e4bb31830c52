/*
 * Appends one ASIGNOMT row per Séneca activity, using the activity's identifier as both code and
 * task code and its name as long code and name. The table is opened, not re-created, so these rows
 * follow the subjects already stored.
 */
#include "export/traspasa_actividades.hpp"

#include "access/table.hpp"
#include "seneca/school.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

void TraspasaActividades(const seneca::School& school, const std::filesystem::path& qtemp,
                         SubjectRegistry& registro) {
    access::Table asignomt(qtemp, tempario::kAsignomt);
    asignomt.open();
    for (const seneca::Activity& activity : school.activities) {
        const std::string& name = activity.dActividad.text;
        const std::string& identifier = activity.xActividad.text;
        asignomt.append();
        asignomt.setText("COD", identifier);
        asignomt.setText("CODLARGO", name);  // cut to its field as stored
        asignomt.setText("NOMBRE", name);
        asignomt.setText("CODTAREA", identifier);
        asignomt.setBoolean("ESTAREA", true);
        asignomt.post();
    }
    asignomt.close();
    // The lists are emptied only after every activity row is posted.
    registro.clear();
}

}  // namespace quimbo::exporting
