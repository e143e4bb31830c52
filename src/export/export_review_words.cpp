/*
 * Turns review data into Spanish wording: nouns with their gender for each kind of thing, phrases
 * for known table fields, and a title and advice for each warning cause. The tables are read by
 * linear scans; thingsInWords, changedFieldInWords and typedByHandGoneInWords build short phrases,
 * and totalsLine strings them into one sentence in a fixed order. groupedWarnings uses the order
 * of the cause table to sort the run's warnings into titled groups for the page.
 */
#include "export/export_review_words.hpp"

namespace quimbo::exporting {

namespace {

struct ThingWords {
    ThingKind kind;
    const char* one;
    const char* many;
    // Gender decides the ending of agreeing words such as "nueva" or "escrita".
    bool feminine;
};

constexpr ThingWords kThingWords[] = {
    {ThingKind::Teacher, "profesor", "profesores", false},
    {ThingKind::Unit, "unidad", "unidades", true},
    {ThingKind::Course, "curso", "cursos", false},
    {ThingKind::Subject, "materia", "materias", true},
    {ThingKind::Activity, "actividad", "actividades", true},
    {ThingKind::Room, "aula", "aulas", true},
    {ThingKind::Slot, "tramo horario", "tramos horarios", false},
    {ThingKind::Lesson, "clase", "clases", true},
    {ThingKind::Period, "curso escolar", "cursos escolares", false},
};

// A kind missing from the table falls back to the first entry, the teacher words.
const ThingWords& wordsOf(ThingKind kind) {
    for (const ThingWords& words : kThingWords) {
        if (words.kind == kind) {
            return words;
        }
    }
    return kThingWords[0];
}

std::string counted(std::size_t count, const char* one, const char* many) {
    // Singular only for exactly 1, so 0 takes the plural: "0 aulas".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "nuevo", "nuevas": the adjective agrees with the thing and its number.
std::string newOnes(const ThingWords& words, std::size_t count) {
    // Examples: one teacher gives "nuevo", three rooms give "nuevas".
    return std::string(words.feminine ? "nueva" : "nuevo") + (count == 1 ? "" : "s");
}

// How a field of a table is told: "otras horas", "las horas", what follows its value (" horas"),
// and whether it holds what the school does in Tempario (a value the export gives only as a
// start, or never), which then "goes back" or is lost rather than merely changing.
struct FieldWords {
    const char* table;
    const char* field;
    const char* another;
    const char* the;
    const char* unit;
    bool temparioWork;
};

// Looked up by exact table and field name; unit is appended after the value in the "vuelve a"
// phrase and is empty for most fields.
constexpr FieldWords kFieldWords[] = {
    {"PERIODOS", "CURSOANNO", "otro año", "el año", "", false},
    {"PERIODOS", "F_INICIO", "otra fecha de inicio", "la fecha de inicio", "", false},
    {"PERIODOS", "F_FIN", "otra fecha de fin", "la fecha de fin", "", false},
    {"CURSOST", "ABREV", "otra abreviatura (ABREV)", "la abreviatura (ABREV)", "", true},
    {"CURSOST", "TURNO", "otro turno", "el turno", "", true},
    {"ASIGNOMT", "COD", "otro código", "el código", "", false},
    {"ASIGNOMT", "CODLARGO", "otro código largo", "el código largo", "", false},
    {"PROFT", "ABREV", "otra abreviatura", "la abreviatura", "", false},
    {"PROFT", "DEPART", "otro departamento", "el departamento", "", false},
    {"PROFT", "DNI", "otro DNI", "el DNI", "", true},
    {"PROFT", "F_TOMAPOS", "otra fecha de toma de posesión", "la fecha de toma de posesión", "",
     false},
    {"AULAT", "ABREV", "otra abreviatura", "la abreviatura", "", false},
    {"AULAT", "EDIFICIO", "otro edificio", "el edificio", "", true},
    {"AULAT", "MAXALUM", "otra capacidad (MAXALUM)", "la capacidad (MAXALUM)", " alumnos", true},
    {"GRUPOST", "TURNO", "otro turno", "el turno", "", true},
    {"GRUPOST", "CLAVECURSO", "otro curso", "el curso", "", false},
    {"GRUPOST", "MARCO", "otro marco (MARCO)", "el marco (MARCO)", "", true},
    {"ASIGT", "HORAS", "otras horas", "las horas", " horas", true},
    {"ASIGT", "SESIONES", "otras sesiones", "las sesiones", "", true},
    {"ASIGT", "TURNO", "otro turno", "el turno", "", true},
    {"ASIGT", "NCONEX", "otro NCONEX", "el NCONEX", "", true},
    {"ASIGT", "CTAREA", "otra CTAREA", "la CTAREA", "", true},
    {"DIASHORAST", "TEXTODIA", "otro nombre de día (TEXTODIA)", "el nombre de día (TEXTODIA)", "",
     true},
    {"DIASHORAST", "MARCO", "otro marco (MARCO)", "el marco (MARCO)", "", true},
};

struct CauseWords {
    WarningCause cause;
    const char* title;
    const char* advice;
};

// In the order the page lists them: what changes what Tempario shows first.
constexpr CauseWords kCauseWords[] = {
    {WarningCause::WorkNotCarriedOver, "Trabajo hecho en Tempario que no se ha podido conservar",
     "Su unidad, su materia, su profesor o su aula ya no está en Séneca. Rehágalo en Tempario "
     "donde haga falta, o deshaga la exportación."},
    {WarningCause::FileReadAsUtf8, "Archivo de Séneca guardado de nuevo en UTF-8",
     "Compruebe en Tempario los nombres con tildes o eñes; la próxima vez use el archivo tal "
     "como sale de Séneca."},
    {WarningCause::NameChanged, "Nombres que Tempario guarda cambiados o acortados",
     "Tempario guarda el nombre como se indica; las claves de Séneca no cambian, así que el "
     "horario volverá a Séneca igual. Si hace falta el nombre entero, acórtelo o cambie la letra "
     "en Séneca y vuelva a exportar."},
    {WarningCause::CourseWithoutLevel, "Cursos sin NIVEL o sin CURSO",
     "Se cerró «Asignación de Niveles y Cursos» sin comprobarlos, y sus unidades no tienen una "
     "abreviatura propia. Escriba el NIVEL y el CURSO en Tempario, o vuelva a exportar y "
     "rellénelos en esa ventana."},
    {WarningCause::SubjectOfferedNowhere, "Materias que no se ofrecen a ninguna unidad",
     "Tempario no les dará horas. Si deben darse, revise en Séneca a qué unidades se ofrecen y "
     "vuelva a exportar."},
    {WarningCause::SkippedRecord, "Registros de Séneca que no han llegado a Tempario",
     "Les faltan datos en el archivo de Séneca. Si deben llegar a Tempario, corríjalos en Séneca "
     "y vuelva a exportar."},
    {WarningCause::SharedTeacherKey, "Profesores con la misma clave de Séneca",
     "Corrija la clave en Séneca y vuelva a exportar: si no, sus horarios volverán a Séneca "
     "bajo una sola clave."},
    {WarningCause::UnitWithoutCourse, "Unidades de un curso que no está en el archivo",
     "Compruebe en Séneca el curso de la unidad y vuelva a exportar; mientras, escriba en "
     "Tempario su NIVEL y CURSO."},
    {WarningCause::OverlappingSlots, "Tramos horarios que se solapan en un mismo marco",
     "Revise las horas de esos tramos en Séneca: Tempario podría poner dos clases a la vez."},
};

}  // namespace

std::string thingsInWords(ThingKind kind, std::size_t count) {
    const ThingWords& words = wordsOf(kind);
    // Any count other than 1, 0 included, gives the plural.
    return count == 1 ? words.one : words.many;
}

std::string changedFieldInWords(const ChangedField& field) {
    const FieldWords* words = nullptr;
    // Scans the whole table; with no duplicated table and field pair there is at most one match.
    for (const FieldWords& known : kFieldWords) {
        if (field.table == known.table && field.field == known.field) {
            words = &known;
        }
    }
    // An unknown field is named by its raw field name and is never treated as work done in
    // Tempario.
    const std::string another = words ? words->another : "otro " + field.field;
    const std::string the = words ? words->the : "el " + field.field;
    const bool work = words && words->temparioWork;
    // Both flags start true, so a field with no things counts as all emptied and single valued.
    bool allEmptied = true;
    bool oneValue = true;
    for (const FieldChange& thing : field.things) {
        allEmptied = allEmptied && thing.after.empty();
        // Each new value is compared with the first thing's, which is only read while the loop
        // runs over a non-empty list.
        oneValue = oneValue && thing.after == field.things.front().after;
    }
    const std::size_t n = field.things.size();
    const ThingWords& thing = wordsOf(field.kind);
    const std::string things = counted(n, thing.one, thing.many);
    // Example: three rooms whose MAXALUM became empty give "3 aulas pierden la capacidad (MAXALUM)
    // que tenían en Tempario".
    if (work && allEmptied) {
        return things + (n == 1 ? " pierde " : " pierden ") + the +
               (n == 1 ? " que tenía" : " que tenían") + " en Tempario";
    }
    // Example: a teacher's DEPART gives "1 profesor con otro departamento"; for work fields " en
    // Tempario" follows.
    std::string text = things + " con " + another;
    if (work) {
        text += " en Tempario";
        // Only when every thing got the same value is it named: two lessons whose HORAS became 4
        // give "2 clases con otras horas en Tempario vuelven a 4 horas". words is non-null here
        // because work requires it.
        if (oneValue) {
            text +=
                (n == 1 ? " vuelve a " : " vuelven a ") + field.things.front().after + words->unit;
        }
    }
    return text;
}

std::string typedByHandGoneInWords(ThingKind kind, std::size_t count) {
    // Example: two units give "2 unidades escritas a mano en Tempario que ya no están".
    const ThingWords& words = wordsOf(kind);
    return counted(count, words.one, words.many) + (words.feminine ? " escrita" : " escrito") +
           (count == 1 ? "" : "s") + " a mano en Tempario que ya no est" +
           (count == 1 ? "á" : "án");
}

std::string totalsLine(const std::optional<ExportChanges>& changes) {
    // The two short sentences match the ones changesSection gives for the same cases.
    if (!changes) {
        return "Es la primera exportación a esta carpeta: antes no había tablas de trabajo de "
               "Tempario";
    }
    if (changes->empty()) {
        return "Nada ha cambiado desde las tablas que había antes";
    }
    std::vector<std::string> parts;
    // Per kind the parts go added, removed, renamed, typed-by-hand gone, each only when non-zero;
    // levels, offers, assignments and fields follow.
    for (const ThingChanges& thing : changes->things) {
        const ThingWords& words = wordsOf(thing.kind);
        if (const std::size_t n = thing.added.size(); n > 0) {
            parts.push_back(counted(n, words.one, words.many) + " " + newOnes(words, n));
        }
        if (const std::size_t n = thing.removed.size(); n > 0) {
            parts.push_back(counted(n, words.one, words.many) + " menos");
        }
        if (const std::size_t n = thing.renamed.size(); n > 0) {
            parts.push_back(counted(n, words.one, words.many) + " con otro nombre");
        }
        if (const std::size_t n = thing.typedByHandGone.size(); n > 0) {
            parts.push_back(typedByHandGoneInWords(thing.kind, n));
        }
    }
    if (const std::size_t n = changes->levels.size(); n > 0) {
        parts.push_back(counted(n, "curso", "cursos") + " con otro NIVEL o CURSO");
    }
    if (const int n = changes->changedOffers(); n > 0) {
        parts.push_back(counted(static_cast<std::size_t>(n), "clase cambiada", "clases cambiadas"));
    }
    if (const std::size_t n = changes->assignments.size(); n > 0) {
        // A single lost assignment needs its own sentence, since verb and pronoun change with
        // number ("pierde… se le", "pierden… se les").
        parts.push_back(n == 1 ? std::string("1 clase pierde el profesor o el aula que se le había "
                                             "asignado en Tempario")
                               : std::to_string(n) +
                                     " clases pierden el profesor o el aula que se les había "
                                     "asignado en Tempario");
    }
    for (const ChangedField& field : changes->fields) {
        parts.push_back(changedFieldInWords(field));
    }
    std::string line = "Cambios desde las tablas que había antes: ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // First part plain, last joined with " y ", the rest with ", ": parts A, B, C give "A, B y
        // C", a single part gives just "A".
        line += (i == 0 ? "" : i + 1 == parts.size() ? " y " : ", ") + parts[i];
    }
    return line;
}

std::vector<WarningGroup> groupedWarnings(const std::vector<ExportWarning>& warnings) {
    std::vector<WarningGroup> groups;
    // One pass over all warnings per cause: groups come in table order, texts keep their order
    // within a group, and causes with no warning are dropped.
    for (const CauseWords& words : kCauseWords) {
        WarningGroup group{words.cause, words.title, words.advice, {}};
        for (const ExportWarning& warning : warnings) {
            if (warning.cause == words.cause) {
                group.texts.push_back(warning.text);
            }
        }
        if (!group.texts.empty()) {
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

}  // namespace quimbo::exporting
