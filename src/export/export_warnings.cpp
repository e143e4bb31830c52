/*
 * Builds the warnings an export shows the user, from a Séneca school and from the course rows of
 * Tempario's tables. warningsOf runs four checks in a fixed order: names that cannot be stored as
 * they came, teachers sharing a key and a date of taking up post, units whose course key is
 * absent, and records passed over. Each check appends to one shared vector, so the warnings follow
 * the order of the checks and, within each check, the order of the school's lists. Overlapping
 * slots, courses without NIVEL or CURSO and files read as UTF-8 come from separate functions that
 * each return their own warnings. Every sentence is UTF-8; values taken from the tables are
 * converted from Windows-1252 before they are written in.
 */
#include "export/export_warnings.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "export/checks/slot_times.hpp"
#include "export/course_dialog.hpp"
#include "export/subject_names.hpp"
#include "export/working_set_snapshot.hpp"
#include "seneca/school.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::exporting {

namespace {

// Collects the names that a field does not receive as they came, each once per field.
class ChangedNames {
  public:
    // Holds a reference to the caller's vector, which must outlive this object; seen_ belongs to
    // one checker, so duplicates are dropped only within a single checkNames call.
    explicit ChangedNames(std::vector<ExportWarning>& warnings) : warnings_(warnings) {}

    // `what` names the field as the school knows it: "El nombre del profesor". The name is
    // written out for the user only when the field does not receive it as it came.
    void check(const char* table, const char* field, const char* what, const seneca::Value& name) {
        // name.text is in a single-byte codepage, so its size counts characters; a 45-character
        // name in a field 40 wide is cut, and a name that fits and lost no character gives no
        // warning.
        const std::size_t width = tempario::textWidth(table, field);
        const bool cut = name.text.size() > width;
        if (!name.changed() && !cut) {
            return;
        }
        const std::string written = name.asWritten();
        // The key joins table, field and written name but not `what`, so the department «Inglés»
        // shared by ten teachers warns once. An activity named exactly like a subject, both in
        // ASIGNOMT.NOMBRE, warns only under the subject, which is checked first.
        if (!seen_.insert(std::string(table) + '.' + field + '\x1F' + written).second) {
            return;
        }
        // What the field will really hold is its first `width` characters, turned back into UTF-8
        // so the user can compare it with the written name.
        const std::string stored = text::cp1252ToUtf8(text::Left(name.text, width));
        std::string why;
        if (name.changed()) {
            why = "Windows-1252 no tiene «" + text::charactersNotInCp1252(written) + "»";
        }
        // When both reasons hold they are joined with "; ", the missing characters first and then
        // the lengths.
        if (cut) {
            why += std::string(why.empty() ? "" : "; ") + "Tempario guarda " +
                   std::to_string(width) + " caracteres y el nombre tiene " +
                   std::to_string(name.text.size());
        }
        warnings_.push_back({WarningCause::NameChanged, std::string(what) + " «" + written +
                                                            "» se guarda como «" + stored + "» (" +
                                                            why + ")."});
    }

  private:
    std::vector<ExportWarning>& warnings_;
    std::set<std::string> seen_;
};

// subjectNames is read in parallel with school.subjects by index, so it needs at least as many
// entries. Its renamed sentences go straight into the vector, bypassing ChangedNames, so they are
// never deduplicated and each follows its own subject's name warning.
void checkNames(const seneca::School& school, const std::vector<SubjectName>& subjectNames,
                std::vector<ExportWarning>& warnings) {
    using namespace tempario;
    ChangedNames names(warnings);
    for (const seneca::Course& course : school.courses) {
        names.check(kCursost, "ESTUD", "El nombre del curso", course.dOfertaMatriG);
    }
    for (std::size_t index = 0; index < school.subjects.size(); ++index) {
        names.check(kAsignomt, "NOMBRE", "El nombre de la materia",
                    school.subjects[index].dMateriaC);
        if (!subjectNames[index].renamed.empty()) {
            warnings.push_back({WarningCause::NameChanged, subjectNames[index].renamed});
        }
    }
    for (const seneca::Activity& activity : school.activities) {
        names.check(kAsignomt, "NOMBRE", "El nombre de la actividad", activity.dActividad);
    }
    for (const seneca::Teacher& teacher : school.teachers) {
        names.check(kProft, "NOMBRE", "El nombre del profesor", seneca::fullName(teacher));
        names.check(kProft, "DEPART", "El puesto del profesor (su departamento en Tempario)",
                    teacher.dPuesto);
    }
    for (const seneca::Room& room : school.rooms) {
        names.check(kAulat, "NOMBRE", "El nombre del aula", room.dDependencia);
    }
    for (const seneca::Slot& slot : school.timeSlots) {
        names.check(kDiashorast, "TEXTOHOR", "El nombre del tramo horario", slot.tHorCen);
    }
}

// Two records of one employee with two dates of taking up a post are two posts of one teacher, and
// the HORARIOS file sends each with its own date; only records alike in both go back as one.
void checkTeacherKeys(const seneca::School& school, std::vector<ExportWarning>& warnings) {
    // The teachers of each post (X_EMPLEADO, F_TOMAPOS), posts in the order first met.
    std::unordered_map<std::string, std::size_t> postOf;
    // Teachers are grouped by X_EMPLEADO and F_TOMAPOS joined with a unit separator. try_emplace
    // keeps the first index for a repeated key, so keys A/d1, B/d1, A/d1 give the posts [[t0, t2],
    // [t1]]. The pointers stay valid because school is not changed here.
    std::vector<std::vector<const seneca::Teacher*>> posts;
    for (const seneca::Teacher& teacher : school.teachers) {
        const auto [at, added] = postOf.try_emplace(
            teacher.xEmpleado.text + '\x1F' + teacher.fTomaPos.text, posts.size());
        if (added) {
            posts.emplace_back();
        }
        posts[at->second].push_back(&teacher);
    }
    for (const std::vector<const seneca::Teacher*>& teachers : posts) {
        if (teachers.size() < 2) {
            continue;
        }
        std::string list;
        // Joins the names Spanish-style: two give «a» y «b», and three give «a», «b» y «c».
        for (std::size_t i = 0; i < teachers.size(); ++i) {
            list += (i == 0                     ? ""
                     : i + 1 == teachers.size() ? " y "
                                                : ", ") +
                    std::string("«") + seneca::fullName(*teachers[i]).asWritten() + "»";
        }
        // Every teacher in the group shares both values, so the first one's serve for all; an
        // empty F_TOMAPOS leaves the clause about the date out of the sentence.
        const std::string& xEmpleado = teachers.front()->xEmpleado.text;
        const std::string& fTomaPos = teachers.front()->fTomaPos.text;
        warnings.push_back({WarningCause::SharedTeacherKey,
                            "Los profesores " + list + " tienen la misma clave de Séneca «" +
                                text::cp1252ToUtf8(xEmpleado) + "»" +
                                (fTomaPos.empty() ? ""
                                                  : " y la misma toma de posesión (" +
                                                        text::cp1252ToUtf8(fTomaPos) + ")") +
                                "; Tempario los recibe como profesores distintos, "
                                "pero sus horarios volverán a Séneca bajo esa misma clave."});
    }
}

// Course keys are compared as raw text, with no trimming, so a unit whose key differs from a
// course's key only by padding still warns.
void checkUnitCourses(const seneca::School& school, std::vector<ExportWarning>& warnings) {
    std::set<std::string> courses;
    for (const seneca::Course& course : school.courses) {
        courses.insert(course.xOfertaMatriG.text);
    }
    for (const seneca::Unit& unit : school.units) {
        if (!courses.contains(unit.xOfertaMatriG.text)) {
            warnings.push_back(
                {WarningCause::UnitWithoutCourse,
                 "La unidad «" + unit.tNombre.asWritten() + "» (clave " + unit.xUnidad.asWritten() +
                     ") es de un curso de clave «" + unit.xOfertaMatriG.asWritten() +
                     "» que no está en el archivo: llega a Tempario sin curso (NIVEL «NIV») y "
                     "sin materias."});
        }
    }
}

// The records that the steps pass over: too few values to be anything, or a subject without a
// name to build it from.
void checkSkippedRecords(const seneca::School& school, std::vector<ExportWarning>& warnings) {
    // Each group of the file by the things it lists, as the school calls them.
    const std::pair<const char*, const char*> groups[] = {
        {seneca::kCursosDelCentro, "de los cursos"},  {seneca::kMaterias, "de las materias"},
        {seneca::kActividades, "de las actividades"}, {seneca::kEmpleados, "del personal"},
        {seneca::kDependencias, "de las aulas"},      {seneca::kUnidades, "de las unidades"}};
    // Groups are handled in the fixed order of the table above, so the warnings come grouped by
    // kind of record rather than by position in the file.
    for (const auto& [group, things] : groups) {
        const auto where = [things = things](std::size_t row) {
            return "El registro " + std::to_string(row) + " " + things + " del archivo de Séneca";
        };
        // By row: the records passed over and, among the subjects, those without a name.
        std::vector<std::pair<std::size_t, std::string>> skipped;
        for (const seneca::PassedOver& record : school.passedOver) {
            // The comparison uses string_view so that the group names' contents are compared
            // rather than their pointers.
            if (std::string_view(record.group) == group) {
                skipped.emplace_back(record.row,
                                     where(record.row) +
                                         (record.noValues ? " no tiene ningún dato"
                                                          : " tiene un solo dato («" +
                                                                record.first.asWritten() + "»)") +
                                         ": no ha llegado a Tempario.");
            }
        }
        // Only the subjects group adds nameless subjects. stable_sort by row merges them with the
        // passed-over records while keeping equal rows in their order of arrival; the other groups
        // keep the order of school.passedOver.
        if (std::string_view(group) == seneca::kMaterias) {
            for (const seneca::Subject& subject : school.subjects) {
                if (subject.dMateriaC.text.empty()) {
                    skipped.emplace_back(
                        subject.row, where(subject.row) + " (clave «" +
                                         subject.xMateriaOmg.asWritten() +
                                         "») es una materia sin nombre: no ha llegado a Tempario.");
                }
            }
            std::stable_sort(skipped.begin(), skipped.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        for (auto& [row, text] : skipped) {
            warnings.push_back({WarningCause::SkippedRecord, std::move(text)});
        }
    }
}

}  // namespace

// Computes the subject names itself; the other overload lets a caller that already holds them
// avoid computing them twice.
std::vector<ExportWarning> warningsOf(const seneca::School& school) {
    return warningsOf(school, subjectNamesOf(school));
}

std::vector<ExportWarning> warningsOf(const seneca::School& school,
                                      const std::vector<SubjectName>& subjectNames) {
    std::vector<ExportWarning> warnings;
    // The order of these calls is the order in which the user reads the warnings.
    checkNames(school, subjectNames, warnings);
    checkTeacherKeys(school, warnings);
    checkUnitCourses(school, warnings);
    checkSkippedRecords(school, warnings);
    return warnings;
}

std::vector<ExportWarning> overlapWarnings(const seneca::School& school,
                                           const std::vector<std::string>& frames) {
    std::vector<ExportWarning> warnings;
    // The check gives each overlap as a lowercase phrase without a full stop; it is capitalised
    // and closed here.
    for (const std::string& overlap : checks::overlappingSlots(school, frames)) {
        warnings.push_back({WarningCause::OverlappingSlots, text::capitalised(overlap) + "."});
    }
    return warnings;
}

std::vector<CourseWithoutLevel> coursesWithoutLevelOrGrade(
    const std::vector<SnapshotCourse>& cursost) {
    std::vector<CourseWithoutLevel> courses;
    for (const SnapshotCourse& course : cursost) {
        // A course is listed when either field is missing, and both flags are kept so the sentence
        // can name both.
        const bool noLevel = isMissing(course.nivel);
        const bool noGrade = isMissing(course.curso);
        if (noLevel || noGrade) {
            courses.push_back({text::cp1252ToUtf8(course.estud), text::cp1252ToUtf8(course.clave),
                               noLevel, noGrade});
        }
    }
    return courses;
}

std::string sentenceOf(const CourseWithoutLevel& course) {
    // A course with both flags gives "sin NIVEL ni CURSO". Neither flag set would read "sin
    // CURSO", but coursesWithoutLevelOrGrade only yields courses with at least one flag.
    const std::string missing = course.withoutNivel && course.withoutCurso ? "sin NIVEL ni CURSO"
                                : course.withoutNivel                      ? "sin NIVEL"
                                                                           : "sin CURSO";
    return "El curso «" + course.estud + "» (clave " + course.clave + ") llega a Tempario " +
           missing + ".";
}

// Uses the same sentence as the final message, so the two always say the same about a course.
ExportWarning warningOf(const CourseWithoutLevel& course) {
    return {WarningCause::CourseWithoutLevel, sentenceOf(course)};
}

// `file` and `declared` are put into the sentence exactly as given.
ExportWarning readAsUtf8(const std::string& file, const std::string& declared) {
    return {WarningCause::FileReadAsUtf8,
            "El archivo " + file + " dice estar en " + declared +
                ", pero está guardado en UTF-8 (así lo deja el Bloc de notas al corregirlo a "
                "mano): se ha leído como UTF-8. Si algún nombre con tildes o eñes no se ve bien "
                "en Tempario, vuelva a exportar el archivo desde Séneca."};
}

}  // namespace quimbo::exporting
