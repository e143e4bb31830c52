/*
 * Rebuilds GRUPOST with one row per school unit, joining each unit to its course in CURSOST by the
 * unit's offer key. CourseSearch either loads CURSOST into a map once (Indexed) or rescans the
 * open table for each lookup (Scanning), and both give the first row with a matching CLAVE. Each
 * abbreviation is a level and grade stem plus the first letter not yet taken. One AbbreviationList
 * is shared by every unit of the run. CURSOST is only opened here, not recreated, so it must
 * already hold the courses.
 */
#include "export/traspasa_grupos.hpp"

#include <unordered_map>

#include "access/table.hpp"
#include "common/error.hpp"
#include "export/abbreviation_list.hpp"
#include "seneca/school.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::exporting {

using text::Left;

namespace {

struct Course {
    std::string nivel;
    std::string curso;
    std::string estud;
};

Course currentCourse(const access::Table& cursos) {
    return {cursos.asText("NIVEL"), cursos.asText("CURSO"), cursos.asText("ESTUD")};
}

// The course of a unit: the first CURSOST row whose CLAVE equals the key, or none.
class CourseSearch {
  public:
    CourseSearch(access::Table& cursos, LookupStrategy strategy)
        : cursos_(cursos), strategy_(strategy) {
        if (strategy_ == LookupStrategy::Indexed) {
            for (cursos_.first(); !cursos_.eof(); cursos_.next()) {
                // try_emplace keeps the first row of a repeated CLAVE, the same row the scanning
                // branch stops at.
                byKey_.try_emplace(cursos_.asText("CLAVE"), currentCourse(cursos_));
            }
        }
    }
    Course find(const std::string& key) {
        if (strategy_ == LookupStrategy::Scanning) {
            for (cursos_.first(); !cursos_.eof(); cursos_.next()) {
                if (cursos_.asText("CLAVE") == key) {
                    return currentCourse(cursos_);
                }
            }
            // An unknown key gives an empty Course, so the unit gets a blank grade and description
            // and the level "NIV".
            return {};
        }
        const auto found = byKey_.find(key);
        return found == byKey_.end() ? Course{} : found->second;
    }

  private:
    access::Table& cursos_;
    LookupStrategy strategy_;
    std::unordered_map<std::string, Course> byKey_;
};

std::string nextFreeLetter(const std::string& stem, const Course& course,
                           const AbbreviationList& taken) {
    // Candidates run from 'A' through every byte value up to 0xFF, not only A to Z. The error is
    // thrown only after all 191 values for one stem are taken.
    for (int letter = 'A'; letter <= 0xFF; ++letter) {
        std::string candidate = stem + static_cast<char>(letter);
        if (!taken.contains(candidate)) {
            return candidate;
        }
    }
    throw Error("Hay demasiadas unidades del NIVEL '" + text::cp1252ToUtf8(course.nivel) +
                "' y CURSO '" + text::cp1252ToUtf8(course.curso) +
                "': se han agotado las letras para sus abreviaturas.");
}

}  // namespace

void TraspasaGrupos(const seneca::School& school, const std::filesystem::path& qtemp,
                    LookupStrategy strategy) {
    access::Table grupost(qtemp, tempario::dbfFileName(tempario::kGrupost));
    grupost.recreate(tempario::grupostFields());
    access::Table cursos(qtemp, "CursosT");
    cursos.open(access::OpenMode::Exclusive);
    CourseSearch courses(cursos, strategy);

    AbbreviationList unitAbbreviations;
    grupost.open();
    for (const seneca::Unit& unit : school.units) {
        const std::string& claveCurso = unit.xOfertaMatriG.text;
        const Course course = courses.find(claveCurso);
        // For example, NIVEL "ESO" and CURSO "1" give the stem "ESO1", so the units become
        // "ESO1A", "ESO1B" and so on. A level longer than 5 characters is cut, so two such levels
        // can share a stem and its letters.
        const std::string stem = Left(course.nivel, 5) + Left(course.curso, 1);
        const std::string abbreviation = nextFreeLetter(stem, course, unitAbbreviations);
        unitAbbreviations.add(abbreviation);

        grupost.append();
        grupost.setText("ABREV", abbreviation);
        // An empty level is written as "NIV", but the stem above uses the empty level, so those
        // units share a stem made of the grade alone.
        grupost.setText("NIVEL", course.nivel.empty() ? "NIV" : course.nivel);
        grupost.setText("CURSO", course.curso);
        // GRUPO is the abbreviation's last character, which is the letter that nextFreeLetter
        // chose.
        grupost.setText("GRUPO", text::Right(abbreviation, 1));
        grupost.setText("CLAVE", unit.xUnidad.text);
        grupost.setText("CLAVECURSO", claveCurso);
        grupost.setText("DESCRIP", course.estud);
        grupost.setText("MARCO", "0");
        grupost.post();
    }
    grupost.close();
    cursos.close();
}

}  // namespace quimbo::exporting
