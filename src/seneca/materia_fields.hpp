#pragma once

#include <string>

#include "seneca/exchange_document.hpp"

namespace quimbo::seneca {

// A MATERIAS record read by its layout: the course offer at position 0, and the subject's name
// and identifier at positions 1 and 2 in either order, told apart by each dato's `nombre_dato`
// attribute. All three values are trimmed; a missing one is empty.
struct MateriaFields {
    std::string offer;
    std::string name;
    std::string identificador;
};

MateriaFields readSubject(const Record& record);

// True when the `nombre_dato` of the dato at `position` begins with `name` (case counts).
bool datoNamed(const Record& record, std::size_t position, const std::string& name);

}  // namespace quimbo::seneca
