#include "seneca/materia_fields.hpp"

namespace quimbo::seneca {

// The attribute itself is read, wherever it stands among the dato's attributes: its first
// characters name the field.
bool datoNamed(const Record& record, std::size_t position, const std::string& name) {
    return record.nombreDato(position).compare(0, name.size(), name) == 0;
}

MateriaFields readSubject(const Record& record) {
    MateriaFields fields;
    fields.offer = record.value(0);
    if (datoNamed(record, 2, "X_MATERIAOMG")) {
        fields.identificador = record.value(2);
        fields.identificadorPosition = 2;
    } else {
        fields.name = record.value(2);
        fields.namePosition = 2;
    }
    if (datoNamed(record, 1, "D_MATERIAC")) {
        fields.name = record.value(1);
        fields.namePosition = 1;
    } else {
        fields.identificador = record.value(1);
        fields.identificadorPosition = 1;
    }
    return fields;
}

}  // namespace quimbo::seneca
