#include "export/traspasa_profesores.hpp"

#include <unordered_map>

#include "access/table.hpp"
#include "export/abbreviation_list.hpp"
#include "seneca/school.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

namespace {

std::string initials(const std::string& a, const std::string& b, const std::string& c) {
    return text::Left(a, 1) + text::Left(b, 1) + text::Left(c, 1);
}

// Per abbreviation (letter case ignored, as the list compares), the first number not yet
// tried: the numbers before it were taken and stay taken, so many teachers sharing initials do
// not try the same numbers again and again.
using NextNumbers = std::unordered_map<std::string, unsigned long>;

std::string numberedIfTaken(const std::string& abbreviation, const AbbreviationList& taken,
                            NextNumbers& next) {
    if (!taken.contains(abbreviation)) {
        return abbreviation;
    }
    unsigned long& suffix = next.try_emplace(text::foldCase(abbreviation), 1).first->second;
    for (;; ++suffix) {
        std::string candidate = abbreviation + std::to_string(suffix);
        if (!taken.contains(candidate)) {
            ++suffix;
            return candidate;
        }
    }
}

}  // namespace

void TraspasaProfesores(const seneca::School& school, const std::filesystem::path& qtemp) {
    AbbreviationList teacherAbbreviations;
    NextNumbers nextNumbers;
    access::Table proft(qtemp, tempario::kProft);
    proft.recreate(tempario::proftFields());
    proft.open();
    for (const seneca::Teacher& teacher : school.teachers) {
        const std::string abbreviation = numberedIfTaken(
            initials(teacher.tApellido1.text, teacher.tApellido2.text, teacher.tNombre.text),
            teacherAbbreviations, nextNumbers);
        teacherAbbreviations.add(abbreviation);

        proft.append();
        proft.setText("ABREV", abbreviation);
        proft.setText("NOMBRE", seneca::fullName(teacher).text);
        proft.setText("X_EMPLEADO", teacher.xEmpleado.text);
        proft.setText("F_TOMAPOS", teacher.fTomaPos.text);
        proft.setText("DEPART", teacher.dPuesto.text);
        proft.post();
    }
    proft.close();
}

}  // namespace quimbo::exporting
