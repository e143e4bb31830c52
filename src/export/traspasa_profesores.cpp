#include "export/traspasa_profesores.hpp"

#include <unordered_map>

#include "access/table.hpp"
#include "export/abbreviation_list.hpp"
#include "seneca/exchange_document.hpp"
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

void TraspasaProfesores(const seneca::ExchangeDocument& document,
                        const std::filesystem::path& qtemp) {
    access::recreateTable(qtemp, tempario::kProft, tempario::proftFields());
    AbbreviationList teacherAbbreviations;
    NextNumbers nextNumbers;
    const auto records = seneca::recordsOf(document, seneca::kEmpleados);
    access::Table proft(qtemp, tempario::kProft);
    proft.open();
    for (const seneca::Record& record : records) {
        if (!record.hasEnoughValues()) {
            continue;
        }
        const std::string part1 = record.value(3);
        const std::string part2 = record.value(4);
        const std::string part3 = record.value(5);
        const std::string abbreviation =
            numberedIfTaken(initials(part1, part2, part3), teacherAbbreviations, nextNumbers);
        teacherAbbreviations.add(abbreviation);

        proft.append();
        proft.setText("ABREV", abbreviation);
        proft.setText("NOMBRE", part1 + " " + part2 + " " + part3);
        proft.setText("X_EMPLEADO", record.value(0));
        proft.setText("F_TOMAPOS", record.value(1));
        proft.setText("DEPART", record.value(2));
        proft.post();
    }
    proft.close();
}

}  // namespace quimbo::exporting
