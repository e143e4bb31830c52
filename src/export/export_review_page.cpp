/*
 * Renders an ExportReview as a single HTML string with its style inlined: a heading with the
 * totals line, then the changes since the previous tables, then the warnings by cause, then what
 * was received. Each text from the review is escaped through h, directly or through row, so
 * callers hand plain UTF-8 text and never markup. The wording of kinds, fields and totals comes
 * from the functions of export_review_words; this file only lays them out. Sections with nothing
 * to show either give a short sentence saying so or leave nothing at all.
 */
#include "export/export_review_page.hpp"

#include "export/export_review_words.hpp"
#include "text/clipper.hpp"
#include "text/markup_escape.hpp"
#include "text/review_page_style.hpp"

namespace quimbo::exporting {

namespace {

// Escapes for HTML text, so a name holding "<" or "&" is shown as written and cannot break the
// page.
std::string h(const std::string& utf8) {
    return text::escapeMarkup(utf8, text::MarkupPlace::Html);
}

// Each cell is escaped here, so cells must be plain text; passing "th" makes a header row.
std::string row(std::initializer_list<std::string> cells, const char* tag = "td") {
    std::string out = "<tr>";
    for (const std::string& cell : cells) {
        out += std::string("<") + tag + ">" + h(cell) + "</" + tag + ">";
    }
    return out + "</tr>";
}

// A value as it was before this export; one typed in Tempario says so, so that the head of
// studies knows it was the school's own work, not Séneca's.
std::string valueBefore(const std::string& value, bool typedInTempario) {
    // Worked cases: ("", false) gives "vacío"; ("", true) gives "vacío (borrado en Tempario)";
    // ("4", true) gives "4 (escrito en Tempario)"; ("4", false) gives "4".
    if (!typedInTempario) {
        return value.empty() ? "vacío" : value;
    }
    return value.empty() ? "vacío (borrado en Tempario)" : value + " (escrito en Tempario)";
}

std::string named(const NamedThing& thing) {
    // A thing with no key shows only its name; otherwise "Lengua (clave 400000)".
    return thing.key.empty() ? thing.name : thing.name + " (clave " + thing.key + ")";
}

// Opens the document; the title and the first heading depend on whether this was a dry run, which
// also adds a note that no table was changed.
std::string heading(const ExportReview& review, const ExportPageHeading& page) {
    std::string out =
        "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>" +
        h((page.rehearsal ? "Ensayo de la exportación — " : "Exportación a Tempario — ") +
          page.senecaFile) +
        "</title><style>" + text::kReviewPageStyle + "</style></head><body>";
    out += page.rehearsal ? "<h1>Ensayo de la exportación a Tempario</h1><p class=\"aviso\">Es "
                            "solo un ensayo: no se ha cambiado ninguna tabla de Tempario. Esto es "
                            "lo que cambiaría la exportación.</p>"
                          : "<h1>Lo que ha recibido Tempario de Séneca</h1>";
    out += "<p>Archivo de Séneca: " + h(page.senecaFile) + "</p><p class=\"portada\">";
    // The year is left out of the cover line when the new set gave none.
    if (!review.received.academicYear.empty()) {
        out += "Curso " + h(review.received.academicYear) + " · ";
    }
    out += "Revisión hecha el " + h(page.madeOn) + " · Tablas de Tempario en " + h(page.tables) +
           "</p>";
    // Counts single warnings across all groups, not groups: groups of 2 and 3 texts give "5 (más
    // abajo, …)".
    std::size_t warnings = 0;
    for (const WarningGroup& group : review.warnings) {
        warnings += group.texts.size();
    }
    // totalsLine itself handles the cases of no previous tables and of no change, so this line is
    // always present.
    out += "<p><b>" + h(totalsLine(review.changes)) + ".</b></p><p><b>Avisos:</b> " +
           (warnings == 0 ? std::string("ninguno.")
                          : std::to_string(warnings) + " (más abajo, con lo que hay que hacer).") +
           "</p>";
    return out;
}

std::string thingList(const char* label, const std::vector<NamedThing>& things) {
    // An empty list yields nothing, so a kind shows only the lists that have entries.
    if (things.empty()) {
        return {};
    }
    std::string out = "<p>" + h(label) + " (" + std::to_string(things.size()) + "):</p><ul>";
    for (const NamedThing& thing : things) {
        out += "<li>" + h(named(thing)) + "</li>";
    }
    return out + "</ul>";
}

// Each field that holds another value in the new tables, with the things whose field it is.
std::string changedFieldsSection(const std::vector<ChangedField>& fields) {
    // No changed field means no heading either.
    if (fields.empty()) {
        return {};
    }
    std::string out =
        "<h3>Otros valores en las mismas filas</h3><p>Cada fila de las tablas nuevas, comparada "
        "con la misma de antes (por sus claves de Séneca, o por su nombre si se escribió a mano "
        "en Tempario). Lo hecho en Tempario que vuelve al valor que da la exportación hay que "
        "rehacerlo en Tempario, o deshacer la exportación si no quería perderlo.</p>";
    for (const ChangedField& field : fields) {
        // One heading and table per changed field; the heading sentence is built from all of that
        // field's things, and the first column is headed with the kind's singular word.
        out += "<h4>" + h(text::capitalised(changedFieldInWords(field))) + "</h4><table>" +
               row({text::capitalised(thingsInWords(field.kind, 1)), "Antes", "Ahora"}, "th");
        for (const FieldChange& thing : field.things) {
            // The old value goes through valueBefore so typed-in values are marked; an empty new
            // value is shown as "vacío".
            out += row({thing.thing, valueBefore(thing.before, thing.typedInTempario),
                        thing.after.empty() ? "vacío" : thing.after});
        }
        out += "</table>";
    }
    return out;
}

std::string changesSection(const ExportReview& review) {
    std::string out = "<h2>Cambios desde las tablas que había antes</h2>";
    // A missing changes value and an empty one are told apart: the first means no previous tables,
    // the second means nothing changed.
    if (!review.changes) {
        return out +
               "<p>Es la primera exportación a esta carpeta: antes no había tablas de trabajo "
               "de Tempario, así que todo es nuevo.</p>";
    }
    const ExportChanges& changes = *review.changes;
    if (changes.empty()) {
        return out +
               "<p class=\"bien\">Nada ha cambiado: Tempario tiene los mismos profesores, "
               "unidades, cursos, materias, aulas, tramos y clases que antes, con los mismos "
               "datos en cada campo.</p>";
    }
    // Kinds come in the order ExportChanges holds them, each under its plural name.
    for (const ThingChanges& thing : changes.things) {
        out += "<h3>" + h(text::capitalised(thingsInWords(thing.kind, 2))) + "</h3>";
        out += thingList("Llegan ahora de Séneca", thing.added);
        out += thingList("Ya no vienen de Séneca y han salido de las tablas de Tempario",
                         thing.removed);
        out += thingList(
            "Escritas a mano en Tempario, sin clave de Séneca, y que las tablas "
            "nuevas ya no tienen",
            thing.typedByHandGone);
        if (!thing.renamed.empty()) {
            out += "<p>Con otro nombre (" + std::to_string(thing.renamed.size()) + "):</p><table>" +
                   row({"Clave", "Antes", "Ahora"}, "th");
            for (const RenamedThing& renamed : thing.renamed) {
                out += row({renamed.key, valueBefore(renamed.before, renamed.typedInTempario),
                            renamed.after});
            }
            out += "</table>";
        }
    }
    if (!changes.levels.empty()) {
        out += "<h3>Cursos con otro NIVEL o CURSO</h3><table>" +
               row({"Clave", "Curso", "Antes", "Ahora"}, "th");
        for (const LevelChange& level : changes.levels) {
            out += row({level.key, level.course, level.before, level.after});
        }
        out += "</table>";
    }
    if (!changes.offers.empty()) {
        // The heading counts through changedOffers rather than the number of units listed.
        out += "<h3>Clases cambiadas (" + std::to_string(changes.changedOffers()) +
               ")</h3><p>Las materias y actividades que cada unidad recibe ahora o ya no "
               "recibe.</p><table>" +
               row({"Unidad", "Nuevas", "Quitadas"}, "th");
        for (const UnitOfferChanges& unit : changes.offers) {
            std::string added;
            for (const std::string& subject : unit.added) {
                // Joins names with ", " and no separator before the first, so a unit with one
                // added subject shows just that subject.
                added += (added.empty() ? "" : ", ") + subject;
            }
            std::string removed;
            for (const std::string& subject : unit.removed) {
                removed += (removed.empty() ? "" : ", ") + subject;
            }
            out += row({unit.unit, added, removed});
        }
        out += "</table>";
    }
    if (!changes.assignments.empty()) {
        out += "<h3>Asignaciones hechas en Tempario que se pierden (" +
               std::to_string(changes.assignments.size()) +
               ")</h3><p>Las tablas nuevas traen las clases sin profesor ni aula: lo que se había "
               "asignado en Tempario a estas clases ya no está. Vuelva a asignarlo en Tempario, "
               "o deshaga la exportación si no quería perderlo.</p><table>" +
               row({"Unidad", "Materia o actividad", "Profesor", "Aula"}, "th");
        for (const LostAssignment& lost : changes.assignments) {
            out += row({lost.unit, lost.subject, lost.teacher, lost.room});
        }
        out += "</table>";
    }
    // Field changes go last, after every kind, level, offer and assignment table.
    return out + changedFieldsSection(changes.fields);
}

std::string warningsSection(const ExportReview& review) {
    std::string out = "<h2>Lo que Tempario no ha podido recibir tal como venía</h2>";
    // Groups are already in the cause order of groupedWarnings and contain no empty group, so an
    // empty vector means the run gave no warning at all.
    if (review.warnings.empty()) {
        return out +
               "<p class=\"bien\">Nada: todo ha llegado a Tempario tal como venía en el "
               "archivo de Séneca.</p>";
    }
    for (const WarningGroup& group : review.warnings) {
        out += "<h3>" + h(group.title) + " (" + std::to_string(group.texts.size()) + ")</h3><p>" +
               h(group.advice) + "</p><ul class=\"causas\">";
        for (const std::string& text : group.texts) {
            out += "<li>" + h(text) + "</li>";
        }
        out += "</ul>";
    }
    return out;
}

std::string receivedSection(const ReceivedSet& received) {
    std::string out = "<h2>Lo que ha recibido Tempario</h2><table class=\"resumen\">";
    // The int counts are cast to size_t so that all six rows share one element type.
    const std::pair<const char*, std::size_t> summary[] = {
        {"Cursos", received.courses.size()},
        {"Unidades", received.units.size()},
        {"Materias", static_cast<std::size_t>(received.subjects)},
        {"Actividades", static_cast<std::size_t>(received.activities)},
        {"Profesores", static_cast<std::size_t>(received.teachers)},
        {"Aulas", static_cast<std::size_t>(received.rooms)},
    };
    for (const auto& [label, count] : summary) {
        out += row({label, std::to_string(count)});
    }
    // One row per frame with its count of distinct slots in a day.
    for (const ReceivedFrame& frame : received.frames) {
        out += row({"Tramos al día del marco horario " + frame.name, std::to_string(frame.slots)});
    }
    out += "</table>";
    // Frames are listed again with their codes, since the name can be the code itself when the
    // file gives none.
    if (!received.frames.empty()) {
        out += "<p>Marcos horarios elegidos: ";
        for (std::size_t i = 0; i < received.frames.size(); ++i) {
            out += (i == 0 ? "" : ", ") + h(received.frames[i].name) + " (clave " +
                   h(received.frames[i].code) + ")";
        }
        out += ".</p>";
    }
    out += "<h3>Cursos</h3><table>" + row({"Clave", "Curso", "NIVEL", "CURSO", "Unidades"}, "th");
    for (const ReceivedCourse& course : received.courses) {
        std::string units;
        for (const std::string& unit : course.units) {
            units += (units.empty() ? "" : ", ") + unit;
        }
        out += row({course.key, course.name, course.level, course.grade, units});
    }
    out += "</table><h3>Materias y actividades ofrecidas a cada unidad</h3><table>" +
           row({"Unidad", "Clases (materias y actividades)"}, "th");
    for (const ReceivedUnit& unit : received.units) {
        out += row({unit.abbreviation, std::to_string(unit.offers)});
    }
    out += "</table><h3>Tablas de trabajo</h3><table>" + row({"Tabla", "Filas"}, "th");
    // Tables keep the fixed order receivedSet gave them, including those with 0 rows.
    for (const auto& [table, rows] : received.tables) {
        out += row({table, std::to_string(rows)});
    }
    return out + "</table>";
}

}  // namespace

std::string exportReviewHtml(const ExportReview& review, const ExportPageHeading& page) {
    // The sections are joined in page order, and the closing tags end with a newline.
    return heading(review, page) + changesSection(review) + warningsSection(review) +
           receivedSection(review.received) + "</body></html>\n";
}

}  // namespace quimbo::exporting
