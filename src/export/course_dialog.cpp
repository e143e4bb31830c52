#include "export/course_dialog.hpp"

#include <string>

namespace quimbo::exporting {

bool faltaValor(const std::string& value) {
    for (char c : value) {
        if (static_cast<unsigned char>(c) > 32) {
            return false;
        }
    }
    return true;
}

bool faltaAlgunDato(access::Table& cursos) {
    for (cursos.first(); !cursos.eof(); cursos.next()) {
        if (faltaValor(cursos.asText("NIVEL")) || faltaValor(cursos.asText("CURSO"))) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> cursosIncompletos(access::Table& cursos) {
    std::vector<std::string> incomplete;
    for (cursos.first(); !cursos.eof(); cursos.next()) {
        if (faltaValor(cursos.asText("NIVEL")) || faltaValor(cursos.asText("CURSO"))) {
            const std::string estud = cursos.asText("ESTUD");
            const std::string clave = "clave " + cursos.asText("CLAVE");
            incomplete.push_back(faltaValor(estud) ? clave : estud + " (" + clave + ")");
        }
    }
    return incomplete;
}

}  // namespace quimbo::exporting
