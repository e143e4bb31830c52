#pragma once

#include <map>
#include <set>
#include <string>

namespace quimbo::exporting {

// Per stem of a taken short code, the first number not yet tried for it.
using NextNumbers = std::map<std::string, unsigned long>;

// The four registration lists that make subject codes unique within one export run: sorted,
// case-sensitive, adding a string already present has no effect. Each run starts with empty lists.
struct SubjectRegistry {
    std::set<std::string> codigosCortos;
    std::set<std::string> codigosLargos;
    std::set<std::string> nombresMaterias;
    std::set<std::string> largosNombres;
    NextNumbers nextNumbers;  // for codigosCortos

    void clear() {
        nextNumbers.clear();
        codigosCortos.clear();
        codigosLargos.clear();
        nombresMaterias.clear();
        largosNombres.clear();
    }
};

}  // namespace quimbo::exporting
