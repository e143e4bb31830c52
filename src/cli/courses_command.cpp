/*
 * Writes a CLAVE;ESTUD;NIVEL;CURSO template of the Séneca file's courses to the output, for
 * editing and passing back with --niveles. Each course gets the level and grade proposed from the
 * level sources, which are found beside the program and in the exchange folder. A missing studies
 * table only produces a warning. An unreadable file returns exit code 1.
 */
#include "cli/command_runs.hpp"

#include "cli/command_support.hpp"
#include "cli/commands.hpp"
#include "cli/level_answers.hpp"
#include "export/traspasa_cursos.hpp"
#include "levels/level_proposals.hpp"
#include "text/codepage.hpp"
#include "text/csv.hpp"

namespace quimbo::cli {

using text::cp1252ToUtf8;
using text::csvField;

int listCourses(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const auto school = readSenecaFile(line, err);
    if (!school) {
        return kExitRunError;
    }
    const app::Environment environment = environmentFor(line);
    const std::vector<exporting::CourseEntry> courses = exporting::coursesOf(*school);
    const levels::LevelSources sources =
        levels::levelSources(environment.programDirectory, environment.qtemp);
    if (const auto warning = levels::missingStudiesTable(sources)) {
        err << "Aviso: " << *warning << "\n";
    }
    // proposeLevels yields one proposal per course in the same order, so row i pairs courses[i]
    // with proposals[i].
    const std::vector<LevelAndGrade> proposals = levels::proposeLevels(courses, sources);
    out << "CLAVE;ESTUD;NIVEL;CURSO\n";
    for (std::size_t i = 0; i < courses.size(); ++i) {
        for (const std::string* value :
             {&courses[i].clave, &courses[i].estud, &proposals[i].nivel}) {
            // Each value is converted from Windows-1252 to UTF-8 and passed through csvField. The
            // first three columns are followed by ";", and the CURSO column below ends the line
            // instead.
            out << csvField(cp1252ToUtf8(*value)) << ";";
        }
        out << csvField(cp1252ToUtf8(proposals[i].curso)) << "\n";
    }
    return kExitOk;
}

}  // namespace quimbo::cli
