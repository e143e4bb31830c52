#include "timetable/review_summary.hpp"

#include <cstddef>

namespace quimbo::timetable {

std::string reviewSummary(const Review& review, bool pageWritten) {
    if (review.noFindings()) {
        return "La revisión no ha encontrado nada que corregir.";
    }
    const int lessons = review.activitiesWithEmptyKey() + review.lostRowsInTotal();
    const std::size_t others = review.errors.size() + review.impossiblePositions.size() +
                               review.clashes.size() + review.withoutTimetable.size();
    std::string text = "La revisión ha encontrado ";
    if (lessons > 0) {
        text += std::to_string(lessons) + (lessons == 1 ? " clase" : " clases") +
                " que corregir (les falta algún dato de Séneca o no llegarán a Séneca)";
    }
    if (others > 0) {
        text += std::string(lessons > 0 ? " y " : "") + std::to_string(others) +
                (others == 1 ? " aviso más" : " avisos más");
    }
    return text + (pageWritten ? ". Los detalles están en la página de revisión." : ".");
}

}  // namespace quimbo::timetable
