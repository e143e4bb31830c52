/*
 * Builds the review page as one self-contained HTML document: a head with the inlined style, a
 * cover and summary, the findings sections, one section per teacher's week, and the closing tags.
 * reviewAsHtml joins reviewHtmlStart, weekHtml for each teacher and reviewHtmlEnd; the one-pass
 * review calls the same three pieces separately, so the start needs no lesson and each week stands
 * on its own. Texts read from the tables are Windows-1252 and go through `h`, which converts them
 * to UTF-8 before escaping. The review's own texts are already UTF-8 and go straight to
 * escapeHtml.
 */
#include <algorithm>
#include <map>
#include <set>

#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "text/markup_escape.hpp"
#include "text/review_page_style.hpp"
#include "timetable/review.hpp"
#include "timetable/review_week.hpp"

namespace quimbo::timetable {

namespace {

std::string escapeHtml(const std::string& utf8) {
    return text::escapeMarkup(utf8, text::MarkupPlace::Html);
}

// Table texts must be converted before escaping; escaping their raw bytes would put Windows-1252
// characters into a page declared as UTF-8.
std::string h(const std::string& cp1252) {
    return escapeHtml(text::cp1252ToUtf8(cp1252));
}

// An empty list yields no heading at all; otherwise the heading carries the count, e.g. three
// clashes give "Dos clases a la misma hora (3)".
std::string findingsTable(const std::string& title, const std::vector<Finding>& findings) {
    if (findings.empty()) {
        return {};
    }
    std::string out =
        "<h2>" + escapeHtml(title) + " (" + std::to_string(findings.size()) +
        ")</h2><table><tr><th>Profesor</th><th>Día</th><th>Hora</th><th>Motivo</th></tr>";
    for (const Finding& f : findings) {
        out += "<tr><td>" + escapeHtml(f.teacher) + "</td><td>" +
               escapeHtml(text::capitalised(f.day)) + "</td><td>" + escapeHtml(f.slot) +
               "</td><td>" + escapeHtml(f.detail) + "</td></tr>";
    }
    return out + "</table>";
}

// Identical findings once, with how many lessons they concern and what to do:
// "la unidad ESO1A no tiene clave de Séneca: 48 clases; corríjala en GRUPOST o en Séneca".
std::string causesList(const Review& r) {
    // The heading counts the findings in `emptyKeys`, while the list shows one item per shared
    // cause. So 48 findings with one cause give a heading of 48 and a single item.
    if (r.emptyKeys.empty()) {
        return {};
    }
    std::string out = "<h2>Clases a las que les faltará algún dato de Séneca (" +
                      std::to_string(r.emptyKeys.size()) + ")</h2><ul class=\"causas\">";
    for (const SharedCause& c : r.emptyKeyCauses) {
        // Only exactly one lesson takes the singular "clase".
        out += "<li>" + escapeHtml(c.cause) + ": <b>" + std::to_string(c.lessons) +
               (c.lessons == 1 ? " clase" : " clases") + "</b>; " + escapeHtml(c.advice) + "</li>";
    }
    return out +
           "</ul><p>Cada clase aparece en rojo, con el motivo, en la semana de su profesor.</p>";
}

std::string unplacedTable(const Review& r) {
    // The section shows only when there are groups. Its heading counts rows (`unplacedRows`), not
    // the teacher, subject and unit groups listed below it.
    if (r.unplaced.empty()) {
        return {};
    }
    std::string out = "<h2>Clases sin colocar en el horario de Tempario (" +
                      std::to_string(r.unplacedRows) +
                      ")</h2><p>Tempario no les ha dado día ni hora, así que no llegarán a "
                      "Séneca.</p><table><tr><th>Profesor</th><th>Asignatura o actividad</th>"
                      "<th>Unidad</th><th>Clases</th></tr>";
    for (const Unplaced& s : r.unplaced) {
        out += "<tr><td>" + escapeHtml(s.teacher) + "</td><td>" + escapeHtml(s.subject) +
               "</td><td>" + escapeHtml(s.unit) + "</td><td>" + std::to_string(s.lessons) +
               "</td></tr>";
    }
    return out + "</table>";
}

// A frame by the name Séneca gives it where the Séneca file names it, by its code otherwise.
std::string frameTitle(const std::vector<FrameSlot>& slots, const std::string& marco,
                       const FrameNames& names) {
    // The first slot of the frame that carries a Séneca code decides the title. Its trimmed code
    // is looked up in `names`, and the raw code is shown when the name is missing or blank. The
    // result is already escaped, so callers insert it as it is.
    for (const FrameSlot& slot : slots) {
        if (slot.marco == marco && !slot.marcoXml.empty()) {
            const auto named = names.find(text::AllTrim(slot.marcoXml));
            return "Marco horario " + (named == names.end() || text::isBlank(named->second)
                                           ? h(slot.marcoXml)
                                           : h(named->second));
        }
    }
    return "Marco horario sin tramos en Tempario";
}

std::string cell(const std::vector<const Lesson*>& lessons) {
    if (lessons.empty()) {
        return "<td></td>";
    }
    // One lesson without a key marks the whole cell "vacia", even when other lessons share the
    // slot.
    const bool incomplete = std::any_of(lessons.begin(), lessons.end(),
                                        [](const Lesson* c) { return !c->reasons.empty(); });
    std::string out = incomplete ? "<td class=\"vacia\">" : "<td>";
    // Lessons in the same slot, as in a clash, stack as separate blocks within one cell.
    for (const Lesson* c : lessons) {
        out += "<div><b>" + h(c->subjectName) + "</b>";
        if (!c->codGrupo.empty()) {
            out += " " + h(c->codGrupo);
        }
        // The room code decides whether a room is shown, but the text shown is `roomName`, which
        // falls back to the code.
        if (!c->aula.empty()) {
            out += " · " + h(c->roomName);
        }
        out += "</div>";
        // Reasons are already UTF-8, so they are escaped without conversion.
        for (const std::string& reason : c->reasons) {
            out += "<div class=\"motivo\">" + escapeHtml(reason) + "</div>";
        }
    }
    return out + "</td>";
}

}  // namespace

std::string weekHtml(const ReviewedTeacher& teacher, const std::vector<FrameSlot>& slots,
                     const FrameNames& frameNames) {
    std::string out =
        "<section class=\"profesor\"><h3>" + h(teacher.abrev) + " — " + h(teacher.nombre) + "</h3>";
    // The unplaced notice comes first, so a teacher whose rows are all unplaced gets both notices.
    if (teacher.unplaced > 0) {
        out += "<p class=\"aviso\">" + std::to_string(teacher.unplaced) +
               (teacher.unplaced == 1 ? " clase sin colocar" : " clases sin colocar") +
               " en el horario de Tempario.</p>";
    }
    // The teachers of a one-pass Review keep no lessons, so their weeks must come from the
    // callback; passed here from that Review, every teacher would show as having no class.
    if (teacher.lessons.empty()) {
        return out + "<p class=\"aviso\">Sin ninguna clase colocada.</p></section>";
    }
    const Week week = weekOf(teacher, slots);
    out += "<table class=\"semana\"><tr><th>Hora</th>";
    for (int day : week.days) {
        out += "<th>" + escapeHtml(text::capitalised(dayName(day))) + "</th>";
    }
    out += "</tr>";
    std::string frame;
    for (const WeekRow& weekRow : week.rows) {
        // A frame header precedes the first row and each row whose frame differs from the one
        // before. It spans the hour column plus one column per day, e.g. five days give colspan 6.
        // Rows of one frame must be contiguous, or that frame gets a second header.
        if (&weekRow == &week.rows.front() || weekRow.marco != frame) {
            frame = weekRow.marco;
            out += "<tr class=\"marco\"><th colspan=\"" + std::to_string(week.days.size() + 1) +
                   "\">" + frameTitle(slots, weekRow.marco, frameNames) + "</th></tr>";
        }
        out += "<tr><th>" + escapeHtml(weekRow.label) + "</th>";
        for (const auto& lessons : weekRow.cells) {
            out += cell(lessons);
        }
        out += "</tr>";
    }
    return out + "</table></section>";
}

// Reads only counts and findings, never lessons, so it works on the Review of the one-pass review.
std::string reviewHtmlStart(const Review& r, const std::string& title, const PageHeading& heading) {
    std::string out =
        "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>Revisión — " +
        escapeHtml(title) + "</title><style>" + std::string(text::kReviewPageStyle) +
        "</style></head><body>";
    out +=
        "<h1>Revisión del horario antes de subirlo a Séneca</h1><p>" + escapeHtml(title) + "</p>";
    // The cover line appears only when the year or the date is known, and the separator only when
    // both are.
    if (!heading.academicYear.empty() || !heading.fecha.empty()) {
        out += "<p class=\"portada\">";
        if (!heading.academicYear.empty()) {
            out += "Curso " + escapeHtml(heading.academicYear);
        }
        if (!heading.fecha.empty()) {
            out += std::string(heading.academicYear.empty() ? "" : " · ") + "Revisión hecha el " +
                   escapeHtml(heading.fecha);
        }
        out += "</p>";
    }
    out += "<table class=\"resumen\">";
    // The row for empty keys is written minus complete, e.g. 500 written and 452 complete show 48.
    const std::pair<const char*, int> summary[] = {
        {"Profesores", static_cast<int>(r.teachers.size())},
        {"Clases que irán a Séneca", r.writtenActivities},
        {"Completas", r.completeActivities},
        {"Con algún dato de Séneca vacío", r.activitiesWithEmptyKey()},
        {"Sin colocar en el horario de Tempario", r.unplacedRows},
        {"Perdidas: su profesor no está entre los de Séneca", r.lostRowsInTotal()},
    };
    for (const auto& [label, value] : summary) {
        out += "<tr><td>" + escapeHtml(label) + "</td><td>" + std::to_string(value) + "</td></tr>";
    }
    out += "</table>";
    // The praise depends only on noFindings, and its wording changes when lessons remain unplaced,
    // which are then listed further down.
    if (r.noFindings()) {
        out += "<p class=\"bien\">No hay nada que corregir: " +
               std::string(r.unplacedRows == 0
                               ? "todas las clases llegarán completas a Séneca."
                               : "todas las clases colocadas en el horario llegarán completas a "
                                 "Séneca.") +
               "</p>";
        if (r.unplacedRows > 0) {
            out += "<p>" + std::to_string(r.unplacedRows) +
                   (r.unplacedRows == 1 ? " clase sigue sin colocar en el horario de Tempario y no "
                                          "llegará a Séneca"
                                        : " clases siguen sin colocar en el horario de Tempario y "
                                          "no llegarán a Séneca") +
                   ": están más abajo.</p>";
        }
    }
    // `lostRows` is a std::map, so lost teachers appear ordered by their raw PROF code, trimmed
    // only for display.
    if (!r.lostRows.empty()) {
        out +=
            "<h2>Clases perdidas</h2><p>Su profesor no está entre los profesores pasados desde "
            "Séneca, así que no llegarán a Séneca.</p><table><tr><th>Profesor en Tempario</th>"
            "<th>Clases</th></tr>";
        for (const auto& [prof, count] : r.lostRows) {
            out += "<tr><td>" + escapeHtml(text::AllTrim(prof)) + "</td><td>" +
                   std::to_string(count) + "</td></tr>";
        }
        out += "</table>";
    }
    out += findingsTable("Datos que detienen la exportación a Séneca (corríjalos en Tempario)",
                         r.errors);
    out += causesList(r);
    out += unplacedTable(r);
    out += findingsTable("Días u horas imposibles", r.impossiblePositions);
    out += findingsTable("Dos clases a la misma hora", r.clashes);
    out += findingsTable("Profesores sin ninguna clase", r.withoutTimetable);
    // The start ends with this heading; the teachers' sections follow it directly, then
    // reviewHtmlEnd.
    out +=
        "<h2>La semana de cada profesor</h2><p>En rojo, las clases a las que les faltará algún "
        "dato de "
        "Séneca, con el motivo debajo.</p>";
    return out;
}

std::string reviewHtmlEnd() {
    return "</body></html>\n";
}

// Builds the whole page in memory, so `r` must be a Review that kept its lessons.
std::string reviewAsHtml(const Review& r, const std::string& title, const PageHeading& heading) {
    std::string out = reviewHtmlStart(r, title, heading);
    for (const ReviewedTeacher& teacher : r.teachers) {
        out += weekHtml(teacher, r.slots, heading.frameNames);
    }
    return out + reviewHtmlEnd();
}

}  // namespace quimbo::timetable
