// The words of the export's final message, in divisions: the courses without level or grade and
// the warnings; and the message of a finished export and of one called off.

#include "app/export_message.hpp"

#include "app/seam.hpp"
#include "platform/paths.hpp"

namespace quimbo::app {

namespace {

// ---- Courses without level or grade, and the warnings -------------------------------------------

// The courses that reach Tempario without level or grade, named in the final message itself:
// they give units without a proper abbreviation.
std::string coursesWithoutLevelLine(const std::vector<exporting::CourseWithoutLevel>& courses) {
    if (courses.empty()) {
        return "";
    }
    std::string text =
        "\n\n" +
        std::string(courses.size() == 1 ? "Un curso ha llegado" : "Estos cursos han llegado") +
        " a Tempario sin NIVEL o sin CURSO:";
    for (const exporting::CourseWithoutLevel& course : courses) {
        text += "\n- " + exporting::sentenceOf(course);
    }
    return text;
}

// The final message's words on the warnings: how many, and where to read them.
std::string warningsLine(const std::vector<exporting::ExportWarning>& warnings, bool pageWritten) {
    if (warnings.empty()) {
        return "";
    }
    return "\n\n" +
           (warnings.size() == 1 ? std::string("Hay 1 aviso")
                                 : "Hay " + std::to_string(warnings.size()) + " avisos") +
           " sobre lo que Tempario ha recibido distinto de como venía en el archivo de Séneca "
           "(nombres cambiados o acortados, datos que no encajan): " +
           (pageWritten ? "están en la página de revisión y en «" : "pulse «") + kVerLosAvisos +
           "».";
}

}  // namespace

// ---- A finished export, and one called off ------------------------------------------------------

// The final message's words on the review: what changed, the warnings, and where the page is or
// why it could not be written.
std::string reviewLines(const ExportReviewOutcome& review,
                        const std::vector<exporting::ExportWarning>& warnings,
                        const std::vector<exporting::CourseWithoutLevel>& withoutLevel,
                        const std::string& pageElsewhere) {
    std::string text;
    if (!review.totals.empty()) {
        text += "\n\n" + review.totals + ".";
    }
    text += coursesWithoutLevelLine(withoutLevel) + warningsLine(warnings, review.page.has_value());
    if (review.page) {
        if (!pageElsewhere.empty()) {
            text += "\n\n" + pageElsewhere;
        }
        text += "\n\nPágina de revisión:\n" + platform::pathToUtf8(*review.page);
    } else {
        text += "\n\nNo se ha podido escribir la página de revisión. " + review.problem;
    }
    return text;
}

// The message of an export called off in the time-frame dialog: the tables as they were, and
// the levels and grades typed kept for the next try.
std::string cancelledText(const std::filesystem::path& qtemp, const std::string& kept) {
    std::string text = std::string(kExportacionCancelada) +
                       "\n\nNo se ha modificado ninguna tabla de trabajo de Tempario en " +
                       platform::pathToUtf8(qtemp) + ": siguen las que había.";
    if (!kept.empty()) {
        text += "\n\n" + kept.substr(1);  // kept begins with the blank that joins a sentence
    }
    return text;
}

}  // namespace quimbo::app
