/*
 * Answers the export's course and time-frame dialogs without a window. BatchCourseDialog::show
 * writes the --niveles answers into CURSOST. When checking is on, it reopens the table, records
 * every course that lacks a level or grade, and returns {false, true}. BatchFrameDialog::choose
 * hands back the frame chosen on the command line.
 */
#include "cli/batch_seam.hpp"

#include "access/table.hpp"
#include "common/error.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::cli {

BatchCourseDialog::BatchCourseDialog(std::map<std::string, LevelAndGrade> answers, bool check,
                                     bool keepProposals)
    : check_(check), keepProposals_(keepProposals) {
    for (auto& [key, answer] : answers) {
        // CURSOST keeps the first 10 characters of a key.
        answers_.try_emplace(text::RTrim(text::Left(key, 10)), std::move(answer));
    }
}

const LevelAndGrade* BatchCourseDialog::answerFor(const std::string& clave) const {
    const auto found = answers_.find(clave);
    return found == answers_.end() ? nullptr : &found->second;
}

void BatchCourseDialog::fillCourses(const std::filesystem::path& directory) {
    access::Table cursos(directory, tempario::kCursost);
    cursos.open();
    for (cursos.first(); !cursos.eof(); cursos.next()) {
        const LevelAndGrade* answer = answerFor(cursos.asText("CLAVE"));
        // Without keepProposals_, a course with no answer is overwritten with an empty NIVEL and
        // CURSO, which clears what the courses step proposed.
        if (!answer && keepProposals_) {
            continue;
        }
        cursos.edit();
        cursos.setText("NIVEL", answer ? answer->nivel : std::string());
        cursos.setText("CURSO", answer ? answer->curso : std::string());
        cursos.post();
    }
    cursos.close();
}

// The reintento flag is ignored; every call fills CURSOST again.
exporting::CourseDialogResult BatchCourseDialog::show(const std::filesystem::path& directory,
                                                      bool) {
    fillCourses(directory);
    if (!check_) {
        return {};
    }
    // A second Table over CURSOST reads back what fillCourses posted and closed.
    access::Table cursos(directory, tempario::kCursost);
    cursos.open();
    if (!exporting::someValueMissing(cursos)) {
        return {};
    }
    // Set before the listing, so checkFailed() holds even when no single course is found by
    // levelOrGradeMissing.
    checkFailed_ = true;
    for (cursos.first(); !cursos.eof(); cursos.next()) {
        if (exporting::levelOrGradeMissing(cursos)) {
            incomplete_.push_back(
                text::cp1252ToUtf8(cursos.asText("CLAVE") + ";" + cursos.asText("ESTUD")));
        }
    }
    return {false, true};
}

exporting::FrameChoice BatchFrameDialog::choose() {
    // Without --marcos there is no frame to give, so the run stops with an Error.
    if (!selection_) {
        throw Error("Falta la opción --marcos: el archivo tiene varios Marcos Horarios.");
    }
    return {true, *selection_};
}

}  // namespace quimbo::cli
