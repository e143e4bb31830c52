/*
 * Renders a review as a UTF-8 HTML page: the head and summary table, the finding sections, one
 * section per teacher with a grid of the week, and the closing tags. Table texts are Windows-1252
 * and go through h(), which converts and escapes them; the review's own texts are already UTF-8
 * and are only escaped. revisionComoHtml joins revisionHtmlInicio, each teacher's semanaHtml in
 * PROFT order, and revisionHtmlFinal, so writing those parts one after another gives the same
 * page.
 */
#include <algorithm>
#include <map>
#include <set>

#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "text/markup_escape.hpp"
#include "timetable/revision.hpp"
#include "timetable/revision_week.hpp"

namespace quimbo::horario {

namespace {

std::string escapeHtml(const std::string& utf8) {
    return text::escapeMarkup(utf8, text::MarkupPlace::Html);
}

// For Windows-1252 table texts: they are converted to UTF-8 first, because the escaper is given
// UTF-8.
std::string h(const std::string& cp1252) {
    return escapeHtml(codepage::cp1252ToUtf8(cp1252));
}

// Only an ASCII lower-case first byte is raised, so "miércoles" becomes "Miércoles", while a text
// starting with a multi-byte letter is left as it is.
std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

// An empty list gives an empty string, so the section has no heading either; the number in the
// heading is the number of rows.
std::string findingsTable(const std::string& title, const std::vector<Hallazgo>& findings) {
    if (findings.empty()) {
        return {};
    }
    std::string out =
        "<h2>" + escapeHtml(title) + " (" + std::to_string(findings.size()) +
        ")</h2><table><tr><th>Profesor</th><th>Día</th><th>Hora</th><th>Motivo</th></tr>";
    for (const Hallazgo& f : findings) {
        out += "<tr><td>" + escapeHtml(f.profesor) + "</td><td>" + escapeHtml(capitalised(f.dia)) +
               "</td><td>" + escapeHtml(f.hora) + "</td><td>" + escapeHtml(f.detalle) +
               "</td></tr>";
    }
    return out + "</table>";
}

// Identical findings once, with how many lessons they concern and what to do:
// "la unidad ESO1A no tiene clave de Séneca: 48 clases; corríjala en GRUPOST o en Séneca".
std::string causesList(const Revision& r) {
    if (r.clavesVacias.empty()) {
        return {};
    }
    // The heading counts findings, not lessons: a lesson missing two keys is two findings and
    // counts twice here, while the list below groups findings by cause.
    std::string out = "<h2>Clases a las que les faltará algún dato de Séneca (" +
                      std::to_string(r.clavesVacias.size()) + ")</h2><ul class=\"causas\">";
    for (const CausaComun& c : r.causasDeClavesVacias()) {
        out += "<li>" + escapeHtml(c.causa) + ": <b>" + std::to_string(c.clases) +
               (c.clases == 1 ? " clase" : " clases") + "</b>; " + escapeHtml(c.consejo) + "</li>";
    }
    return out +
           "</ul><p>Cada clase aparece en rojo, con el motivo, en la semana de su profesor.</p>";
}

std::string unplacedTable(const Revision& r) {
    if (r.sinColocar.empty()) {
        return {};
    }
    // The heading shows filasSinColocar, the total of unplaced rows, while the table has one line
    // per teacher, subject and unit, each with its own count.
    std::string out = "<h2>Clases sin colocar en el horario de Tempario (" +
                      std::to_string(r.filasSinColocar) +
                      ")</h2><p>Tempario no les ha dado día ni hora, así que no llegarán a "
                      "Séneca.</p><table><tr><th>Profesor</th><th>Asignatura o actividad</th>"
                      "<th>Unidad</th><th>Clases</th></tr>";
    for (const SinColocar& s : r.sinColocar) {
        out += "<tr><td>" + escapeHtml(s.profesor) + "</td><td>" + escapeHtml(s.asignatura) +
               "</td><td>" + escapeHtml(s.unidad) + "</td><td>" + std::to_string(s.clases) +
               "</td></tr>";
    }
    return out + "</table>";
}

std::string frameTitle(const std::vector<Franja>& franjas, const std::string& marco) {
    for (const Franja& franja : franjas) {
        // The first slot of the frame that has a Séneca code names it. A frame whose slots all
        // lack one, or that has no slot, gets the generic title.
        if (franja.marco == marco && !franja.marcoXml.empty()) {
            return "Marco horario " + h(franja.marcoXml);
        }
    }
    return "Marco horario sin tramos en Tempario";
}

std::string cell(const std::vector<const Clase*>& lessons) {
    if (lessons.empty()) {
        return "<td></td>";
    }
    // A cell is red when any of its lessons lacks a key, even if the others beside it are
    // complete.
    const bool incomplete = std::any_of(lessons.begin(), lessons.end(),
                                        [](const Clase* c) { return !c->motivos.empty(); });
    std::string out = incomplete ? "<td class=\"vacia\">" : "<td>";
    for (const Clase* c : lessons) {
        out += "<div><b>" + h(c->nombreAsig) + "</b>";
        if (!c->codGrupo.empty()) {
            out += " " + h(c->codGrupo);
        }
        if (!c->aula.empty()) {
            // The room's name appears only when the lesson has a room code; nombreAula falls back
            // to that code.
            out += " · " + h(c->nombreAula);
        }
        out += "</div>";
        for (const std::string& motivo : c->motivos) {
            out += "<div class=\"motivo\">" + escapeHtml(motivo) + "</div>";
        }
    }
    return out + "</td>";
}

}  // namespace

std::string semanaHtml(const ProfesorRevisado& profesor, const std::vector<Franja>& franjas) {
    std::string out = "<section class=\"profesor\"><h3>" + h(profesor.abrev) + " — " +
                      h(profesor.nombre) + "</h3>";
    if (profesor.sinColocar > 0) {
        out += "<p class=\"aviso\">" + std::to_string(profesor.sinColocar) +
               (profesor.sinColocar == 1 ? " clase sin colocar" : " clases sin colocar") +
               " en el horario de Tempario.</p>";
    }
    // A teacher with no placed lesson gets only the warnings, and no grid.
    if (profesor.clases.empty()) {
        return out + "<p class=\"aviso\">Sin ninguna clase colocada.</p></section>";
    }
    const Semana semana = semanaDe(profesor, franjas);
    out += "<table class=\"semana\"><tr><th>Hora</th>";
    for (int day : semana.dias) {
        out += "<th>" + escapeHtml(capitalised(nombreDelDia(day))) + "</th>";
    }
    out += "</tr>";
    std::string frame;
    for (const FilaSemana& fila : semana.filas) {
        // A frame heading goes before the first row and before each row whose frame differs from
        // the one above. It spans the hour column plus one column per day, so 6 columns for Monday
        // to Friday.
        if (&fila == &semana.filas.front() || fila.marco != frame) {
            frame = fila.marco;
            out += "<tr class=\"marco\"><th colspan=\"" + std::to_string(semana.dias.size() + 1) +
                   "\">" + frameTitle(franjas, fila.marco) + "</th></tr>";
        }
        out += "<tr><th>" + escapeHtml(fila.etiqueta) + "</th>";
        for (const auto& lessons : fila.celdas) {
            out += cell(lessons);
        }
        out += "</tr>";
    }
    return out + "</table></section>";
}

std::string revisionHtmlInicio(const Revision& r, const std::string& titulo,
                               const Portada& portada) {
    // The style sheet is inline, so the page needs no other file; in print, each teacher's section
    // starts on a new A4 page.
    std::string out =
        "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>Revisión — " +
        escapeHtml(titulo) +
        "</title><style>"
        "body{font-family:sans-serif;margin:2em;color:#222}"
        "h1{color:#8a5a00}table{border-collapse:collapse;margin:0.5em 0 1.5em}"
        "th,td{border:1px solid #bbb;padding:4px 8px;vertical-align:top;text-align:left}"
        "th{background:#fee4a9}.resumen td:last-child{text-align:right;font-weight:bold}"
        ".vacia{background:#ffd6d6}.motivo{color:#a00;font-size:0.85em}"
        ".aviso{color:#a00}.bien{color:#070;font-weight:bold}"
        ".semana td{min-width:8em}.semana th{white-space:nowrap}"
        ".marco th{background:#cfd9fe;text-align:left}.portada{color:#555}"
        ".causas li{margin:0.3em 0}"
        // On paper: A4, and each teacher's week on a page of its own.
        "@page{size:A4;margin:12mm}"
        "@media print{body{margin:0;font-size:9pt}.semana td{min-width:0}"
        "section.profesor{break-before:page;page-break-before:always;break-inside:avoid;"
        "page-break-inside:avoid}}"
        "</style></head><body>";
    out +=
        "<h1>Revisión del horario antes de subirlo a Séneca</h1><p>" + escapeHtml(titulo) + "</p>";
    // The cover line appears only when the year or the date is known, with a separator only when
    // both are.
    if (!portada.curso.empty() || !portada.fecha.empty()) {
        out += "<p class=\"portada\">";
        if (!portada.curso.empty()) {
            out += "Curso " + escapeHtml(portada.curso);
        }
        if (!portada.fecha.empty()) {
            out += std::string(portada.curso.empty() ? "" : " · ") + "Revisión hecha el " +
                   escapeHtml(portada.fecha);
        }
        out += "</p>";
    }
    out += "<table class=\"resumen\">";
    // Each summary row is a label and a count; the empty-key count is written minus complete, so
    // 120 written and 100 complete show 20.
    const std::pair<const char*, int> summary[] = {
        {"Profesores", static_cast<int>(r.profesores.size())},
        {"Clases que irán a Séneca", r.actividadesEscritas},
        {"Completas", r.actividadesCompletas},
        {"Con algún dato de Séneca vacío", r.actividadesConClaveVacia()},
        {"Sin colocar en el horario de Tempario", r.filasSinColocar},
        {"Perdidas: su profesor no está entre los de Séneca", r.filasPerdidasEnTotal()},
    };
    for (const auto& [label, value] : summary) {
        out += "<tr><td>" + escapeHtml(label) + "</td><td>" + std::to_string(value) + "</td></tr>";
    }
    out += "</table>";
    // sinHallazgos does not look at unplaced lessons, so this sentence and the unplaced-lessons
    // table can appear together.
    if (r.sinHallazgos()) {
        out +=
            "<p class=\"bien\">No hay nada que corregir: todas las clases llegarán completas a "
            "Séneca.</p>";
    }
    if (!r.filasPerdidas.empty()) {
        out +=
            "<h2>Clases perdidas</h2><p>Su profesor no está entre los profesores pasados desde "
            "Séneca, así que no llegarán a Séneca.</p><table><tr><th>Profesor en Tempario</th>"
            "<th>Clases</th></tr>";
        for (const auto& [prof, count] : r.filasPerdidas) {
            // Trimmed for display only; the map key keeps PROF untrimmed.
            out += "<tr><td>" + escapeHtml(clipper::AllTrim(prof)) + "</td><td>" +
                   std::to_string(count) + "</td></tr>";
        }
        out += "</table>";
    }
    out += findingsTable("Datos que detienen la exportación a Séneca (corríjalos en Tempario)",
                         r.errores);
    out += causesList(r);
    out += unplacedTable(r);
    out += findingsTable("Días u horas imposibles", r.posicionesImposibles);
    out += findingsTable("Dos clases a la misma hora", r.coincidencias);
    out += findingsTable("Profesores sin ninguna clase", r.sinHorario);
    out +=
        "<h2>La semana de cada profesor</h2><p>En rojo, las clases a las que les faltará algún "
        "dato de "
        "Séneca, con el motivo debajo.</p>";
    return out;
}

std::string revisionHtmlFinal() {
    return "</body></html>\n";
}

// Needs the teachers' clases kept. After the review that hands each week on, the clases are empty,
// and every section here would show only its warnings.
std::string revisionComoHtml(const Revision& r, const std::string& titulo, const Portada& portada) {
    std::string out = revisionHtmlInicio(r, titulo, portada);
    for (const ProfesorRevisado& profesor : r.profesores) {
        out += semanaHtml(profesor, r.franjas);
    }
    return out + revisionHtmlFinal();
}

}  // namespace quimbo::horario
