#include "export/subject_codes.hpp"

#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

using namespace quimbo::text;

namespace {

// The widths of ASIGNOMT's COD and CODLARGO, which hold the codes.
const std::size_t kMaxCode =
    static_cast<std::size_t>(tempario::textWidth(tempario::kAsignomt, "COD"));
const std::size_t kMaxLongCode =
    static_cast<std::size_t>(tempario::textWidth(tempario::kAsignomt, "CODLARGO"));

bool isPlainCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

std::string codeFromName(const std::string& name) {
    std::string cod;
    if (name.empty()) {
        return cod;
    }
    if (!isPlainCapital(name[0])) {
        cod = name.substr(0, 1);
    }
    cod += SoloMayusculas(name);
    if (cod.size() == 1) {
        if (name.find(' ') == std::string::npos) {
            cod = Left(name, 6);
        } else {
            cod = name.substr(0, 1) + Iniciales(name);
        }
    }
    return cod;
}

}  // namespace

SubjectCodes buildSubjectCodes(const std::string& name, const std::string& referenceCod,
                               const std::string& referenceCodLargo) {
    SubjectCodes codes{referenceCod, referenceCodLargo};
    if (isBlank(codes.cod)) {
        codes.cod = codeFromName(name);
    }
    if (isBlank(codes.codLargo)) {
        codes.codLargo = codes.cod.size() <= 4 ? Left(name, kMaxLongCode) : codes.cod;
    }
    codes.cod = Left(codes.cod, kMaxCode);
    return codes;
}

std::string numberedCode(const std::string& stem, unsigned long number) {
    const std::string digits = std::to_string(number);
    const std::size_t room = digits.size() < kMaxCode ? kMaxCode - digits.size() : 0;
    return Left(stem, room) + digits;
}

std::string uniqueShortCode(const std::string& cod, const std::set<std::string>& taken,
                            NextNumbers& next) {
    if (!taken.contains(cod)) {
        return cod;
    }
    const std::string stem = cod.empty() ? cod : cod.substr(0, cod.size() - 1);
    // Every number gives another code, so a free one is always found; none is given twice. The
    // numbers tried before for this stem were taken then and are taken still.
    unsigned long& number = next.try_emplace(stem, 1).first->second;
    for (;; ++number) {
        const std::string candidate = numberedCode(stem, number);
        if (!taken.contains(candidate)) {
            ++number;
            return candidate;
        }
    }
}

}  // namespace quimbo::exporting
