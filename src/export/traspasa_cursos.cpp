/*
 * Builds the course list from the school, asks the proposer for a level and grade for each course,
 * writes both into a freshly recreated CURSOST, then shows the course dialog until it is done. The
 * table is closed inside its own block before the dialog first shows, so the dialog reads a
 * finished table from `qtemp`. The loop reads proposals[i] for each course, so the proposer must
 * answer one entry per course, in the same order.
 */
#include "export/traspasa_cursos.hpp"

#include "access/table.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

namespace {

// A value as a text field of `width` characters gives it back: cut, trailing blanks dropped.
std::string asStored(const std::string& value, long long width) {
    // Left cuts before RTrim drops blanks, so "ABC  " with width 4 becomes "ABC " and then "ABC".
    return text::RTrim(text::Left(value, width));
}

}  // namespace

std::vector<CourseEntry> coursesOf(const seneca::School& school) {
    std::vector<CourseEntry> courses;
    courses.reserve(school.courses.size());
    for (const seneca::Course& course : school.courses) {
        // CLAVE keeps at most 10 characters of the offer key and ESTUD at most 80 of its
        // description.
        courses.push_back(
            {asStored(course.xOfertaMatriG.text, 10), asStored(course.dOfertaMatriG.text, 80)});
    }
    return courses;
}

CoursesOutcome TraspasaCursos(const seneca::School& school, const std::filesystem::path& qtemp,
                              const LevelProposer& propose, CourseDialog& dialog, bool& reintento) {
    const std::vector<CourseEntry> courses = coursesOf(school);
    const std::vector<LevelAndGrade> proposals = propose(courses);
    {
        access::Table cursos(qtemp, tempario::kCursost);
        cursos.recreate(tempario::cursostFields());
        cursos.open();
        for (std::size_t i = 0; i < courses.size(); ++i) {
            cursos.append();
            cursos.setText("CLAVE", courses[i].clave);
            cursos.setText("ESTUD", courses[i].estud);
            cursos.setText("NIVEL", proposals[i].nivel);
            cursos.setText("CURSO", proposals[i].curso);
            cursos.post();
        }
        cursos.close();
    }
    // A forced exit counts only once the check finds no missing data; while data is incomplete the
    // loop goes on and marks every further showing as a retry.
    for (;;) {
        const CourseDialogResult result = dialog.show(qtemp, reintento);
        if (!result.datosIncompletos) {
            return result.forcedExit ? CoursesOutcome::ForcedExit : CoursesOutcome::Continue;
        }
        reintento = true;
    }
}

}  // namespace quimbo::exporting
