/*
 * Checks whether CURSOST rows lack a level or a grade, treating any byte of code 32 or below as
 * blank. someValueMissing and incompleteCourses both rewind the table with first() and walk it
 * with next(), so they move its current row.
 */
#include "export/course_dialog.hpp"

#include <string>

namespace quimbo::exporting {

bool isMissing(const std::string& value) {
    for (char c : value) {
        // The cast makes bytes above 127 count as content instead of negative char values.
        if (static_cast<unsigned char>(c) > 32) {
            return false;
        }
    }
    return true;
}

bool levelOrGradeMissing(const std::string& nivel, const std::string& curso) {
    return isMissing(nivel) || isMissing(curso);
}

bool levelOrGradeMissing(access::Table& cursos) {
    return levelOrGradeMissing(cursos.asText("NIVEL"), cursos.asText("CURSO"));
}

bool someValueMissing(access::Table& cursos) {
    // Stops at the first incomplete row and leaves the table positioned on it. Otherwise the table
    // is left at eof.
    for (cursos.first(); !cursos.eof(); cursos.next()) {
        if (levelOrGradeMissing(cursos)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> incompleteCourses(access::Table& cursos) {
    std::vector<std::string> incomplete;
    for (cursos.first(); !cursos.eof(); cursos.next()) {
        if (levelOrGradeMissing(cursos)) {
            const std::string estud = cursos.asText("ESTUD");
            const std::string clave = "clave " + cursos.asText("CLAVE");
            incomplete.push_back(isMissing(estud) ? clave : estud + " (" + clave + ")");
        }
    }
    return incomplete;
}

}  // namespace quimbo::exporting
