#pragma once

// A MATERIAS record's fields, told apart by the names of its values since the subject's name and
// identifier may come in either order; for the subjects and assignments steps alike.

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
    // Where the name and the identifier stand in the record; past its end when missing.
    std::size_t namePosition = static_cast<std::size_t>(-1);
    std::size_t identificadorPosition = static_cast<std::size_t>(-1);
};

MateriaFields readSubject(const Record& record);

// True when the `nombre_dato` of the dato at `position` begins with `name` (case counts).
bool datoNamed(const Record& record, std::size_t position, const std::string& name);

}  // namespace quimbo::seneca
