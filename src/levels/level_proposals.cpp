#include "levels/level_proposals.hpp"

#include <future>
#include <map>
#include <optional>
#include <system_error>

#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"
#include "text/case_folding.hpp"
#include "text/clipper.hpp"

namespace quimbo::levels {

namespace {

constexpr std::size_t kNivelWidth = 5;  // the unit abbreviations take the first 5 characters
constexpr std::size_t kCursoWidth = 3;

// Who holds each level (its first 5 characters, letter case ignored as the unit abbreviations
// ignore it): the studies key of a code built from capitals, or nobody in particular.
class LevelOwners {
  public:
    void claim(const std::string& nivel, const std::string& owner = {}) {
        owners_.try_emplace(keyOf(nivel), owner);
    }
    bool freeFor(const std::string& nivel, const std::string& owner) const {
        const auto found = owners_.find(keyOf(nivel));
        return found == owners_.end() || (!owner.empty() && found->second == owner);
    }

  private:
    static std::string keyOf(const std::string& nivel) {
        return text::foldCase(text::Left(nivel, kNivelWidth));
    }
    std::map<std::string, std::string> owners_;
};

// `base`, or when another studies holds it, its first letters followed by 2, 3...
std::string uniqueCode(const std::string& base, const std::string& studiesKey,
                       const LevelOwners& owners) {
    if (owners.freeFor(base, studiesKey)) {
        return base;
    }
    for (int n = 2; n < 1000; ++n) {
        const std::string suffix = std::to_string(n);
        const std::string candidate = text::Left(base, kNivelWidth - suffix.size()) + suffix;
        if (owners.freeFor(candidate, studiesKey)) {
            return candidate;
        }
    }
    return base;  // a thousand studies of one code: the user sorts them out in the dialog
}

// The level remembered for some course of each studies, first one first.
std::map<std::string, std::string> rememberedByStudies(const RememberedLevels& remembered) {
    std::map<std::string, std::string> levels;
    for (const RememberedCourse& course : remembered.courses()) {
        const std::string key = readCourseName(course.estud).studiesKey();
        if (!key.empty()) {
            levels.try_emplace(key, course.nivel);
        }
    }
    return levels;
}

}  // namespace

LevelSources levelSources(const std::filesystem::path& programDirectory,
                          const std::filesystem::path& exchangeDirectory) {
    return {programDirectory / kStudiesFile, exchangeDirectory / tempario::kRememberedLevels,
            programDirectory / kSchoolStudiesFile};
}

std::vector<LevelAndGrade> proposeLevels(const std::vector<CourseEntry>& courses,
                                         const StudiesTable& table,
                                         const RememberedLevels& remembered) {
    std::vector<LevelAndGrade> proposals(courses.size());
    std::vector<std::optional<CourseName>> byCapitals(courses.size());
    LevelOwners owners;
    const auto studiesLevels = rememberedByStudies(remembered);
    for (std::size_t i = 0; i < courses.size(); ++i) {
        const RememberedCourse* same = remembered.byKey(courses[i].clave);
        same = same ? same : remembered.byName(courses[i].estud);
        if (same) {
            proposals[i] = {same->nivel, same->curso};
            owners.claim(same->nivel);
            continue;
        }
        CourseName name = readCourseName(courses[i].estud);
        proposals[i].curso = name.grade;
        if (const auto known = studiesLevels.find(name.studiesKey());
            known != studiesLevels.end()) {
            proposals[i].nivel = known->second;
        } else if (const KnownStudies* studies = table.find(name)) {
            proposals[i].nivel = studies->nivel;
        } else {
            byCapitals[i] = std::move(name);
            continue;
        }
        owners.claim(proposals[i].nivel);
    }
    // Codes from capitals come last, so that they keep clear of every other level.
    std::map<std::string, std::string> codeOfStudies;
    for (std::size_t i = 0; i < courses.size(); ++i) {
        if (!byCapitals[i] || byCapitals[i]->capitalsCode().empty()) {
            continue;  // a name without letters besides its grade: nothing to propose
        }
        const std::string key = byCapitals[i]->studiesKey();
        auto code = codeOfStudies.find(key);
        if (code == codeOfStudies.end()) {
            const std::string chosen = uniqueCode(byCapitals[i]->capitalsCode(), key, owners);
            owners.claim(chosen, key);
            code = codeOfStudies.emplace(key, chosen).first;
        }
        proposals[i].nivel = code->second;
    }
    for (LevelAndGrade& proposal : proposals) {
        proposal.nivel = text::RTrim(text::Left(proposal.nivel, kNivelWidth));
        proposal.curso = text::RTrim(text::Left(proposal.curso, kCursoWidth));
    }
    return proposals;
}

namespace {

bool missing(const std::filesystem::path& file) {
    std::error_code error;
    return !std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

}  // namespace

std::optional<std::string> missingStudiesTable(const LevelSources& sources) {
    if (!missing(sources.studiesTable)) {
        return std::nullopt;
    }
    return "No está la tabla de estudios " + platform::pathToUtf8(sources.studiesTable) +
           " junto al programa: los niveles que se proponen para los cursos salen solo de las "
           "respuestas recordadas de la última exportación y de las mayúsculas de su nombre. "
           "Revise el NIVEL de cada curso.";
}

namespace {

// The table of known studies shipped beside the program, overlaid by the school's own.
StudiesTable studiesOf(const LevelSources& sources) {
    const StudiesTable shipped =
        missing(sources.studiesTable) ? StudiesTable() : StudiesTable::read(sources.studiesTable);
    const StudiesTable school =
        sources.schoolStudiesTable.empty() || missing(sources.schoolStudiesTable)
            ? StudiesTable()
            : StudiesTable::read(sources.schoolStudiesTable);
    return StudiesTable::overlaid(school, shipped);
}

}  // namespace

std::vector<LevelAndGrade> proposeLevels(const std::vector<CourseEntry>& courses,
                                         const LevelSources& sources) {
    return proposeLevels(courses, studiesOf(sources),
                         RememberedLevels::read(sources.rememberedLevels));
}

exporting::LevelProposer proposerFor(const LevelSources& sources) {
    // The tables of studies are read from now on, on a thread of their own; what cannot be read
    // is told when the courses are proposed, as before. The levels remembered are read then.
    std::shared_future<StudiesTable> studies =
        std::async(std::launch::async, [sources] { return studiesOf(sources); }).share();
    return [sources, studies](const std::vector<CourseEntry>& courses) {
        return proposeLevels(courses, studies.get(),
                             RememberedLevels::read(sources.rememberedLevels));
    };
}

}  // namespace quimbo::levels
