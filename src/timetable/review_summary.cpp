/*
 * Builds the short Spanish summary of a review. It says either that nothing needs fixing, or gives
 * a count of lessons to fix and a count of other warnings. In both cases it then adds how many
 * lessons stay unplaced, and points to the page only when the page was written.
 */
#include "timetable/review_summary.hpp"

#include <cstddef>

namespace quimbo::timetable {

namespace {

// The lessons that Tempario left out of the timetable: they are not in the HORARIOS file.
std::string unplacedSentence(int rows) {
    // A count of zero or less adds nothing, so the summary ends at its full stop.
    if (rows <= 0) {
        return "";
    }
    return rows == 1 ? " 1 clase sigue sin colocar en el horario de Tempario, así que no va en el "
                       "archivo HORARIOS."
                     : " " + std::to_string(rows) +
                           " clases siguen sin colocar en el horario de Tempario, así que no van "
                           "en el archivo HORARIOS.";
}

}  // namespace

std::string reviewSummary(const Review& review, bool pageWritten) {
    if (review.noFindings()) {
        return "La revisión no ha encontrado nada que corregir." +
               unplacedSentence(review.unplacedRows);
    }
    // Lessons to fix are those with an empty key plus the lost rows, so 3 and 2 give "5 clases".
    // The other four lists count as warnings.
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
    return text + "." + unplacedSentence(review.unplacedRows) +
           (pageWritten ? " Los detalles están en la página de revisión." : "");
}

}  // namespace quimbo::timetable
