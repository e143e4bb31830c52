#include "export/export_warnings.hpp"

#include "export/working_set_snapshot.hpp"

#include <map>
#include <set>

#include "access/table.hpp"
#include "export/course_dialog.hpp"
#include "export/slot_times.hpp"
#include "export/subject_names.hpp"
#include "seneca/materia_fields.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::exporting {

namespace {

// A name as Tempario's field receives it: the file's text (UTF-8) and the bytes it is stored as
// before the cut.
struct Name {
    std::string written;   // as the file holds it
    std::string cp1252;    // converted, before the cut
    bool changed = false;  // Windows-1252 could not hold it
};

Name nameAt(const seneca::Record& record, std::size_t position) {
    return {record.asWritten(position), record.value(position), !record.original(position).empty()};
}

Name teacherName(const seneca::Record& record) {
    const Name a = nameAt(record, 3);
    const Name b = nameAt(record, 4);
    const Name c = nameAt(record, 5);
    return {a.written + " " + b.written + " " + c.written,
            a.cp1252 + " " + b.cp1252 + " " + c.cp1252, a.changed || b.changed || c.changed};
}

// Collects the names that a field does not receive as they came, each once per field.
class ChangedNames {
  public:
    explicit ChangedNames(std::vector<ExportWarning>& warnings) : warnings_(warnings) {}

    // `what` names the field as the school knows it: "El nombre del profesor".
    void check(const char* table, const char* field, const char* what, const Name& name) {
        const std::size_t width = tempario::textWidth(table, field);
        const bool cut = name.cp1252.size() > width;
        if (!name.changed && !cut) {
            return;
        }
        if (!seen_.insert(std::string(table) + '.' + field + '\x1F' + name.written).second) {
            return;
        }
        const std::string stored = text::cp1252ToUtf8(text::Left(name.cp1252, width));
        std::string why;
        if (name.changed) {
            why = "Windows-1252 no tiene «" + text::charactersNotInCp1252(name.written) + "»";
        }
        if (cut) {
            why += std::string(why.empty() ? "" : "; ") + "Tempario guarda " +
                   std::to_string(width) + " caracteres y el nombre tiene " +
                   std::to_string(name.cp1252.size());
        }
        warnings_.push_back({WarningCause::NameChanged, std::string(what) + " «" + name.written +
                                                            "» se guarda como «" + stored + "» (" +
                                                            why + ")."});
    }

  private:
    std::vector<ExportWarning>& warnings_;
    std::set<std::string> seen_;
};

void checkNames(const seneca::ExchangeDocument& document,
                const std::vector<SubjectName>& subjectNames,
                std::vector<ExportWarning>& warnings) {
    using namespace tempario;
    ChangedNames names(warnings);
    for (const seneca::Record& course : seneca::recordsOf(document, seneca::kCursosDelCentro)) {
        if (course.hasEnoughValues()) {
            names.check(kCursost, "ESTUD", "El nombre del curso", nameAt(course, 1));
        }
    }
    std::size_t index = 0;
    for (const seneca::Record& subject : seneca::recordsOf(document, seneca::kMaterias)) {
        const SubjectName& stored = subjectNames[index++];
        if (subject.hasEnoughValues()) {
            names.check(kAsignomt, "NOMBRE", "El nombre de la materia",
                        nameAt(subject, seneca::readSubject(subject).namePosition));
        }
        if (!stored.renamed.empty()) {
            warnings.push_back({WarningCause::NameChanged, stored.renamed});
        }
    }
    for (const seneca::Record& activity : seneca::recordsOf(document, seneca::kActividades)) {
        if (activity.hasEnoughValues()) {
            names.check(kAsignomt, "NOMBRE", "El nombre de la actividad", nameAt(activity, 2));
        }
    }
    for (const seneca::Record& teacher : seneca::recordsOf(document, seneca::kEmpleados)) {
        if (teacher.hasEnoughValues()) {
            names.check(kProft, "NOMBRE", "El nombre del profesor", teacherName(teacher));
            names.check(kProft, "DEPART", "El puesto del profesor (su departamento en Tempario)",
                        nameAt(teacher, 2));
        }
    }
    for (const seneca::Record& room : seneca::recordsOf(document, seneca::kDependencias)) {
        if (room.hasEnoughValues()) {
            names.check(kAulat, "NOMBRE", "El nombre del aula", nameAt(room, 1));
        }
    }
    for (const seneca::Record& slot : seneca::recordsOf(document, seneca::kTramosHorarios)) {
        names.check(kDiashorast, "TEXTOHOR", "El nombre del tramo horario", nameAt(slot, 1));
    }
}

// Two records of one employee with two dates of taking up a post are two posts of one teacher, and
// the HORARIOS file sends each with its own date; only records alike in both go back as one.
void checkTeacherKeys(const seneca::ExchangeDocument& document,
                      std::vector<ExportWarning>& warnings) {
    using Post = std::pair<std::string, std::string>;  // X_EMPLEADO, F_TOMAPOS
    std::map<Post, std::vector<std::string>> byKey;
    std::vector<Post> order;
    for (const seneca::Record& teacher : seneca::recordsOf(document, seneca::kEmpleados)) {
        if (!teacher.hasEnoughValues()) {
            continue;
        }
        const Post post{teacher.value(0), teacher.value(1)};
        auto& names = byKey[post];
        if (names.empty()) {
            order.push_back(post);
        }
        names.push_back("«" + teacherName(teacher).written + "»");
    }
    for (const Post& key : order) {
        const auto& names = byKey[key];
        if (names.size() < 2) {
            continue;
        }
        std::string list;
        for (std::size_t i = 0; i < names.size(); ++i) {
            list += (i == 0 ? "" : i + 1 == names.size() ? " y " : ", ") + names[i];
        }
        warnings.push_back({WarningCause::SharedTeacherKey,
                            "Los profesores " + list + " tienen la misma clave de Séneca «" +
                                text::cp1252ToUtf8(key.first) + "»" +
                                (key.second.empty() ? ""
                                                    : " y la misma toma de posesión (" +
                                                          text::cp1252ToUtf8(key.second) + ")") +
                                "; Tempario los recibe como profesores distintos, "
                                "pero sus horarios volverán a Séneca bajo esa misma clave."});
    }
}

void checkUnitCourses(const seneca::ExchangeDocument& document,
                      std::vector<ExportWarning>& warnings) {
    std::set<std::string> courses;
    for (const seneca::Record& course : seneca::recordsOf(document, seneca::kCursosDelCentro)) {
        if (course.hasEnoughValues()) {
            courses.insert(course.value(0));
        }
    }
    for (const seneca::Record& unit : seneca::recordsOf(document, seneca::kUnidades)) {
        if (unit.hasEnoughValues() && !courses.contains(unit.value(2))) {
            warnings.push_back(
                {WarningCause::UnitWithoutCourse,
                 "La unidad «" + unit.asWritten(1) + "» (clave " + unit.asWritten(0) +
                     ") es de un curso de clave «" + unit.asWritten(2) +
                     "» que no está en el archivo: llega a Tempario sin curso (NIVEL «NIV») y "
                     "sin materias."});
        }
    }
}

// The records that the steps pass over: too few values to be anything, or a subject without a
// name to build it from.
void checkSkippedRecords(const seneca::ExchangeDocument& document,
                         std::vector<ExportWarning>& warnings) {
    // Each group of the file by the things it lists, as the school calls them.
    const std::pair<const char*, const char*> groups[] = {
        {seneca::kCursosDelCentro, "de los cursos"},  {seneca::kMaterias, "de las materias"},
        {seneca::kActividades, "de las actividades"}, {seneca::kEmpleados, "del personal"},
        {seneca::kDependencias, "de las aulas"},      {seneca::kUnidades, "de las unidades"}};
    for (const auto& [group, things] : groups) {
        std::size_t row = 0;
        for (const seneca::Record& record : seneca::recordsOf(document, group)) {
            ++row;
            const std::string where =
                "El registro " + std::to_string(row) + " " + things + " del archivo de Séneca";
            if (!record.hasEnoughValues()) {
                warnings.push_back({WarningCause::SkippedRecord,
                                    where +
                                        (record.size() == 0 ? " no tiene ningún dato"
                                                            : " tiene un solo dato («" +
                                                                  record.asWritten(0) + "»)") +
                                        ": no ha llegado a Tempario."});
            } else if (std::string_view(group) == seneca::kMaterias &&
                       seneca::readSubject(record).name.empty()) {
                const std::size_t key = seneca::readSubject(record).identificadorPosition;
                warnings.push_back({WarningCause::SkippedRecord,
                                    where + " (clave «" + record.asWritten(key) +
                                        "») es una materia sin nombre: no ha llegado a Tempario."});
            }
        }
    }
}

}  // namespace

std::vector<ExportWarning> warningsOf(const seneca::ExchangeDocument& document) {
    return warningsOf(document, subjectNamesOf(document));
}

std::vector<ExportWarning> warningsOf(const seneca::ExchangeDocument& document,
                                      const std::vector<SubjectName>& subjectNames) {
    std::vector<ExportWarning> warnings;
    checkNames(document, subjectNames, warnings);
    checkTeacherKeys(document, warnings);
    checkUnitCourses(document, warnings);
    checkSkippedRecords(document, warnings);
    return warnings;
}

std::vector<ExportWarning> overlapWarnings(const seneca::ExchangeDocument& document,
                                           const std::vector<std::string>& frames) {
    std::vector<ExportWarning> warnings;
    for (const std::string& overlap : overlappingSlots(document, frames)) {
        warnings.push_back({WarningCause::OverlappingSlots, text::capitalised(overlap) + "."});
    }
    return warnings;
}

std::vector<CourseWithoutLevel> coursesWithoutLevelOrGrade(
    const std::vector<SnapshotCourse>& cursost) {
    std::vector<CourseWithoutLevel> courses;
    for (const SnapshotCourse& course : cursost) {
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
    const std::string missing = course.withoutNivel && course.withoutCurso ? "sin NIVEL ni CURSO"
                                : course.withoutNivel                      ? "sin NIVEL"
                                                                           : "sin CURSO";
    return "El curso «" + course.estud + "» (clave " + course.clave + ") llega a Tempario " +
           missing + ".";
}

ExportWarning warningOf(const CourseWithoutLevel& course) {
    return {WarningCause::CourseWithoutLevel, sentenceOf(course)};
}

ExportWarning readAsUtf8(const std::string& file, const std::string& declared) {
    return {WarningCause::FileReadAsUtf8,
            "El archivo " + file + " dice estar en " + declared +
                ", pero está guardado en UTF-8 (así lo deja el Bloc de notas al corregirlo a "
                "mano): se ha leído como UTF-8. Si algún nombre con tildes o eñes no se ve bien "
                "en Tempario, vuelva a exportar el archivo desde Séneca."};
}

}  // namespace quimbo::exporting
