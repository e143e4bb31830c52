/*
 * Reviews a timetable before the HORARIOS export. It reads the week and its slots from DIASHORAST
 * and the names from ASIGNOMT and AULAT. It then goes through PROFT teacher by teacher,
 * translating each of the teacher's SOLUC rows through the shared look-ups, and sorts what it
 * finds into errors, empty keys, impossible positions, clashes, unplaced lessons and teachers
 * without lessons. A last pass over all SOLUC rows counts those whose teacher is not in PROFT.
 * With a CadaSemana callback, each week is handed on as soon as it is done and its lessons are
 * dropped.
 */
#include "timetable/revision.hpp"

#include <algorithm>

#include <optional>
#include <set>
#include <tuple>

#include "common/error.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "timetable/actividad.hpp"
#include "timetable/hora_a_minutos.hpp"
#include "timetable/timetable_lookups.hpp"

namespace quimbo::horario {

using clipper::EsBlanco;
using codepage::cp1252ToUtf8;

namespace {

// Table texts are Windows-1252 and are converted before joining, so the teacher named in a finding
// is UTF-8.
std::string quien(const std::string& abrev, const std::string& nombre) {
    return cp1252ToUtf8(abrev) + " (" + cp1252ToUtf8(nombre) + ")";
}

std::string ordinal(int number) {
    return std::to_string(number) + "ª";
}

// A DIASHORAST number as the table engine reads it; nothing when it is not one. The export
// never reads these as numbers, so a slot that cannot be read is only left out of the week.
std::optional<int> numberOf(const access::Table& table, const char* field) {
    // Any Error from the read is taken as no value; other exceptions still propagate.
    try {
        return table.asInteger(field);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// The names that the page shows instead of codes: the first row of each code wins, as in a
// look-up from the table's first row.
struct Nombres {
    std::map<std::string, std::string> asignaturas;  // ASIGNOMT: COD -> NOMBRE
    std::map<std::string, std::string> aulas;        // AULAT: ABREV -> NOMBRE

    static std::string of(const std::map<std::string, std::string>& names,
                          const std::string& code) {
        const auto found = names.find(code);
        // A missing code and a blank name both fall back to the code itself, so subject "MAT" with
        // an empty NOMBRE shows as "MAT".
        return found == names.end() || EsBlanco(found->second) ? code : found->second;
    }
};

Nombres readNames(access::Table& asignomt, access::Table* aulat) {
    Nombres names;
    for (asignomt.first(); !asignomt.eof(); asignomt.next()) {
        // emplace keeps the first row of a repeated code, which is what makes the first row win.
        names.asignaturas.emplace(asignomt.asText("COD"), asignomt.asText("NOMBRE"));
    }
    // Without AULAT the map stays empty and every room is shown by its code.
    if (aulat) {
        for (aulat->first(); !aulat->eof(); aulat->next()) {
            names.aulas.emplace(aulat->asText("ABREV"), aulat->asText("NOMBRE"));
        }
    }
    return names;
}

// The slots of every frame, first row of each frame and number, in frame and number order.
std::vector<Franja> readFranjas(access::Table& diashorast) {
    std::map<std::pair<std::string, int>, Franja> slots;
    for (diashorast.first(); !diashorast.eof(); diashorast.next()) {
        // Rows whose HORA cannot be read are skipped, so their slot gets no label, and cuando
        // names lessons in it by the bare ordinal.
        const std::optional<int> hora = numberOf(diashorast, "HORA");
        if (!hora) {
            continue;
        }
        // MARCO goes through the same Left(…, 1) as SOLUC's MARCO in reviewTeacher, so frames
        // compare alike on both sides.
        Franja franja{clipper::Left(diashorast.asText("MARCO"), 1),
                      *hora,
                      diashorast.asText("TEXTOHOR"),
                      diashorast.asText("HORADESDE"),
                      diashorast.asText("HORAHASTA"),
                      diashorast.asText("MARCOXML")};
        // The map orders by frame, then by number, and keeps the first row of each pair; copying
        // its values out gives the sorted vector that Revision::franjas holds.
        slots.emplace(std::pair{franja.marco, franja.hora}, std::move(franja));
    }
    std::vector<Franja> franjas;
    for (auto& [key, franja] : slots) {
        franjas.push_back(std::move(franja));
    }
    return franjas;
}

// Linear search; it returns nullptr when the frame has no such slot, which cuando turns into a
// bare ordinal.
const Franja* findFranja(const std::vector<Franja>& franjas, const std::string& marco, int hora) {
    for (const Franja& franja : franjas) {
        if (franja.marco == marco && franja.hora == hora) {
            return &franja;
        }
    }
    return nullptr;
}

// "del marco horario T": how a finding names the frame in which Tempario placed a lesson.
std::string nombreDelMarco(const std::vector<Franja>& franjas, const std::string& marco) {
    for (const Franja& franja : franjas) {
        if (franja.marco == marco) {
            // The first slot found of the frame speaks for it. Without a Séneca code, frame "0" is
            // called the first and any other frame the second.
            const std::string code = cp1252ToUtf8(clipper::AllTrim(franja.marcoXml));
            return code.empty() ? std::string(marco == "0" ? "del primer marco horario"
                                                           : "del segundo marco horario")
                                : "del marco horario " + code;
        }
    }
    // No slot in the list belongs to this frame.
    return "de un marco horario que no se pasó a Tempario";
}

// Why the keys of a translated lesson will be empty, in plain words. A non-teaching activity
// (one whose identifier comes from TAREA or from its ASIGNOMT row) needs no unit or subject.
std::vector<std::string> motivosDe(const SolucRow& row, const Actividad& a, int dia, int hora,
                                   const std::vector<Franja>& franjas) {
    // Each reason reads "Esta clase no tiene …: cause". causasDeClavesVacias groups reasons by the
    // text after ": ", and consejoPara looks for fixed phrases in it, so rewording a reason here
    // means checking both.
    std::vector<std::string> motivos;
    const std::string unidad = cp1252ToUtf8(clipper::AllTrim(row.codGrupo));
    const std::string asignatura = cp1252ToUtf8(clipper::AllTrim(row.asig));
    if (EsBlanco(a.tramo)) {
        const std::string marco = clipper::Left(row.marco, 1);
        // tramoEncontrado tells a slot without a Séneca code apart from a slot missing from
        // DIASHORAST. Day 2, slot 7, in a coded frame gives "el martes no hay 7ª hora del marco
        // horario" followed by the code.
        motivos.push_back(
            a.tramoEncontrado
                ? "Esta clase no tiene tramo de Séneca: el tramo de Tempario no tiene código de "
                  "Séneca"
                : "Esta clase no tiene tramo de Séneca: el " + nombreDelDia(dia) + " no hay " +
                      ordinal(hora) + " hora " + nombreDelMarco(franjas, marco));
    }
    if (!a.actividadPorDefecto) {
        return motivos;
    }
    if (EsBlanco(a.unidad)) {
        motivos.push_back(
            a.unidadEncontrada
                ? "Esta clase no tiene unidad de Séneca: la unidad " + unidad +
                      " no tiene clave de Séneca"
                : "Esta clase no tiene unidad de Séneca: no hay ninguna unidad " +
                      (unidad.empty() ? std::string("indicada") : "con la abreviatura " + unidad));
    }
    if (EsBlanco(a.oferta)) {
        motivos.push_back("Esta clase no tiene curso de Séneca: no se sabe de qué curso es la " +
                          (unidad.empty() ? std::string("unidad") : "unidad " + unidad));
    }
    if (EsBlanco(a.materia)) {
        // When the course is unknown, the subject reason blames the missing course rather than the
        // subject, and consejoPara then asks for the course first.
        motivos.push_back(EsBlanco(a.oferta)
                              ? "Esta clase no tiene materia de Séneca: sin el curso de la unidad "
                                "no se puede saber qué materia es la asignatura " +
                                    asignatura
                              : "Esta clase no tiene materia de Séneca: la asignatura " +
                                    asignatura + " no está ofertada en el curso de la unidad " +
                                    unidad);
    }
    return motivos;
}

// The conversion error that writing the lesson's start or end minutes raises, in the words of
// the export, which stops there.
std::optional<std::string> unreadableTime(const Actividad& a) {
    // Start is checked before end, so only the first unreadable time is reported.
    for (const auto& [time, field] : {std::pair{&a.desde, "HORADESDE"}, {&a.hasta, "HORAHASTA"}}) {
        try {
            HoraAMinutos(*time);
        } catch (const Error& error) {
            // The export's own message is followed by the table, field and slot, so the finding
            // names exactly which value halts the export.
            return std::string(error.what()) + " (tabla DIASHORAST, campo " + field + ", tramo " +
                   cp1252ToUtf8(a.tramo) + ")";
        }
    }
    return std::nullopt;
}

struct WeekShape {
    std::set<int> dias;
    std::set<int> horas;
};

// Days and slot numbers are collected separately, so a day and slot pair passes reviewPosition
// whenever each occurs in some row, even if never together.
WeekShape readWeek(access::Table& diashorast) {
    WeekShape week;
    for (diashorast.first(); !diashorast.eof(); diashorast.next()) {
        if (const auto dia = numberOf(diashorast, "DIA")) {
            week.dias.insert(*dia);
        }
        if (const auto hora = numberOf(diashorast, "HORA")) {
            week.horas.insert(*hora);
        }
    }
    return week;
}

struct Context {
    TimetableLookups& lookups;
    const WeekShape& week;
    const std::vector<Franja>& franjas;
    const Nombres& nombres;
};

// Turns a lesson's slot into the label used in findings, or "3ª hora" when the slot is not in the
// list.
std::string cuando(const Context& context, int hora, const std::string& marco) {
    const Franja* franja = findFranja(context.franjas, marco, hora);
    return franja ? etiquetaDeFranja(*franja) : ordinal(hora) + " hora";
}

// A lesson on a day or in a slot that the week passed to Tempario does not have.
void reviewPosition(Hallazgo where, int dia, int hora, const WeekShape& week, Revision& revision) {
    // Days 6 and 7 are always reported as weekend lessons. Other days, or slot numbers, that
    // DIASHORAST never uses get the general message. A lesson inside the week adds nothing.
    if (dia == 6 || dia == 7) {
        where.detalle = "clase en fin de semana";
        revision.posicionesImposibles.push_back(std::move(where));
    } else if (!week.dias.contains(dia) || !week.horas.contains(hora)) {
        where.detalle = "ese día y esa hora no existen en la jornada pasada a Tempario";
        revision.posicionesImposibles.push_back(std::move(where));
    }
}

// One more unplaced lesson of this teacher, subject and unit.
void countUnplaced(const std::string& who, const SolucRow& row, const Context& context,
                   Revision& revision) {
    // Unplaced lessons are grouped by teacher, subject name and trimmed unit through a linear
    // search. The first one seen adds an entry with one lesson.
    const std::string subject =
        cp1252ToUtf8(clipper::AllTrim(Nombres::of(context.nombres.asignaturas, row.asig)));
    const std::string unit = cp1252ToUtf8(clipper::AllTrim(row.codGrupo));
    for (SinColocar& known : revision.sinColocar) {
        if (known.profesor == who && known.asignatura == subject && known.unidad == unit) {
            ++known.clases;
            return;
        }
    }
    revision.sinColocar.push_back({who, subject, unit, 1});
}

void reviewTeacher(ProfesorRevisado& profesor, const std::vector<SolucRow>& rows,
                   const Context& context, Revision& revision) {
    const std::string who = quien(profesor.abrev, profesor.nombre);
    // The slots this teacher already uses, keyed by day, number and frame, so that two lessons at
    // once are spotted; equal numbers in different frames never clash.
    std::set<std::tuple<std::int32_t, std::int32_t, std::string>> slots;
    for (const SolucRow& row : rows) {
        std::int32_t dia = 0;
        std::int32_t hora = 0;
        try {
            // get() may throw, and the row then becomes an error with no day or hour. Day 0 counts
            // as unplaced before HORA is even read.
            dia = row.dia.get();
            if (dia == 0) {
                ++profesor.sinColocar;  // not placed: Tempario left it out of the timetable
                countUnplaced(who, row, context, revision);
                continue;
            }
            hora = row.hora.get();
        } catch (const Error& error) {
            revision.errores.push_back({who, "", "", error.what()});
            continue;
        }
        const std::string marco = clipper::Left(row.marco, 1);
        const std::string day = nombreDelDia(dia);
        const std::string when = cuando(context, hora, marco);
        // Translating through the shared look-ups gives the keys that this row will carry.
        const Actividad a = translate(row, context.lookups);
        // A row that the export would stop at goes only to errores: it is not counted, not checked
        // for position or clash, and not kept in the week.
        if (const auto problem = unreadableTime(a)) {
            revision.errores.push_back({who, day, when, *problem});
            continue;
        }
        reviewPosition({who, day, when, ""}, dia, hora, context.week, revision);
        // A clash is reported and then handled like any other lesson.
        if (!slots.insert({dia, hora, marco}).second) {
            revision.coincidencias.push_back({who, day, when, "dos clases a la misma hora"});
        }
        Clase clase{dia,
                    hora,
                    row.marco,
                    row.asig,
                    row.codGrupo,
                    row.aula,
                    Nombres::of(context.nombres.asignaturas, row.asig),
                    Nombres::of(context.nombres.aulas, row.aula),
                    a.tramo,
                    a.unidad,
                    a.oferta,
                    a.materia,
                    a.actividad,
                    motivosDe(row, a, dia, hora, context.franjas)};
        ++revision.actividadesEscritas;
        // A lesson is complete when no reason was found. Each reason also becomes its own finding,
        // so one lesson can yield several.
        revision.actividadesCompletas += clase.motivos.empty() ? 1 : 0;
        for (const std::string& motivo : clase.motivos) {
            revision.clavesVacias.push_back({who, day, when, motivo});
        }
        profesor.clases.push_back(std::move(clase));
    }
    // sinHorario looks only at placed lessons, so a teacher whose rows all failed or stayed
    // unplaced is listed too.
    revision.filasSinColocar += profesor.sinColocar;
    if (profesor.clases.empty()) {
        revision.sinHorario.push_back(
            {who, "", "", "ninguna clase colocada en el horario de Tempario"});
    }
}

}  // namespace

std::string nombreDelDia(int dia) {
    static const char* const kDias[] = {"lunes",   "martes", "miércoles", "jueves",
                                        "viernes", "sábado", "domingo"};
    // Days outside 1 to 7 are written as "día 9" and so on, without indexing the table.
    return dia >= 1 && dia <= 7 ? kDias[dia - 1] : "día " + std::to_string(dia);
}

std::string etiquetaDeFranja(const Franja& franja) {
    std::string label = cp1252ToUtf8(clipper::AllTrim(franja.nombre));
    if (label.empty()) {
        label = ordinal(franja.hora) + " hora";
    }
    const std::string desde = cp1252ToUtf8(clipper::AllTrim(franja.desde));
    const std::string hasta = cp1252ToUtf8(clipper::AllTrim(franja.hasta));
    // Times are added when either one is known, so a missing end gives "(08:00–)".
    if (!desde.empty() || !hasta.empty()) {
        label += " (" + desde + "–" + hasta + ")";
    }
    return label;
}

int Revision::filasPerdidasEnTotal() const {
    int total = 0;
    for (const auto& [prof, count] : filasPerdidas) {
        total += count;
    }
    return total;
}

namespace {

// What the head of studies does about a lesson's empty key, by its cause as motivosDe words it.
std::string consejoPara(const std::string& causa) {
    // Phrases are tested in order and the first one found picks the advice; a cause that matches
    // none gets the general advice.
    const auto has = [&causa](const char* words) { return causa.find(words) != std::string::npos; };
    if (has("el tramo de Tempario no tiene código de Séneca")) {
        return "corrija el tramo en DIASHORAST o vuelva a exportar desde Séneca";
    }
    if (has(" no hay ") && has(" hora ")) {
        return "coloque esas clases en Tempario en horas que tenga el marco horario";
    }
    if (has("no tiene clave de Séneca")) {
        return "corríjala en GRUPOST o en Séneca";
    }
    if (has("no hay ninguna unidad")) {
        return "corrija la unidad de esas clases en Tempario o añádala en GRUPOST";
    }
    if (has("no se sabe de qué curso es")) {
        return "indique el curso de la unidad en GRUPOST (CLAVECURSO) o en Séneca";
    }
    if (has("sin el curso de la unidad")) {
        return "indique primero el curso de la unidad";
    }
    if (has("no está ofertada en el curso")) {
        return "oferte la materia en ese curso en Séneca o corrija la asignatura en Tempario";
    }
    return "revise esas clases en Tempario";
}

}  // namespace

std::vector<CausaComun> Revision::causasDeClavesVacias() const {
    std::vector<CausaComun> causas;
    for (const Hallazgo& hallazgo : clavesVacias) {
        // "Esta clase no tiene unidad de Séneca: la unidad ESO1A no tiene clave de Séneca"
        const auto colon = hallazgo.detalle.find(": ");
        // Only the text after the first ": " is the cause, so 48 findings ending in "la unidad
        // ESO1A no tiene clave de Séneca" become one cause with 48 lessons.
        const std::string causa =
            colon == std::string::npos ? hallazgo.detalle : hallazgo.detalle.substr(colon + 2);
        const auto known = std::find_if(causas.begin(), causas.end(),
                                        [&causa](const CausaComun& c) { return c.causa == causa; });
        if (known != causas.end()) {
            ++known->clases;
        } else {
            causas.push_back({causa, 1, consejoPara(causa)});
        }
    }
    return causas;
}

bool Revision::sinHallazgos() const {
    // Unplaced lessons are in none of these lists, so a review whose only problem is unplaced rows
    // counts as having no findings.
    return filasPerdidas.empty() && errores.empty() && clavesVacias.empty() &&
           posicionesImposibles.empty() && coincidencias.empty() && sinHorario.empty();
}

Revision revisarHorarios(TablasHorario& tablas, access::Table* aulat) {
    // Builds the look-ups itself when the caller has none to share.
    const auto lookups = indexedLookups(tablas);
    return revisarHorarios(tablas, *lookups, aulat);
}

Revision revisarHorarios(TablasHorario& tablas, TimetableLookups& lookups, access::Table* aulat) {
    // An empty CadaSemana keeps every teacher's lessons in profesores.
    return revisarHorarios(tablas, lookups, aulat, CadaSemana());
}

Revision revisarHorarios(TablasHorario& tablas, TimetableLookups& lookups, access::Table* aulat,
                         const CadaSemana& cadaSemana) {
    Revision revision;
    // DIASHORAST is walked twice, once for the week's shape and once for its slots; each loop
    // rewinds the table with first().
    const WeekShape week = readWeek(tablas.diashorast);
    // franjas is stored in the Revision before Context takes a reference to it, so the reference
    // holds for the whole review.
    revision.franjas = readFranjas(tablas.diashorast);
    const Nombres nombres = readNames(tablas.asignomt, aulat);
    const Context context{lookups, week, revision.franjas, nombres};
    std::set<std::string> abreviaturas;
    for (tablas.proft.first(); !tablas.proft.eof(); tablas.proft.next()) {
        ProfesorRevisado profesor{tablas.proft.asText("ABREV"), tablas.proft.asText("NOMBRE"), {}};
        // These right-trimmed abbreviations are what the last pass compares SOLUC's PROF against.
        abreviaturas.insert(clipper::RTrim(profesor.abrev));
        reviewTeacher(profesor, lookups.rowsOf(profesor.abrev), context, revision);
        if (cadaSemana) {
            cadaSemana(profesor, revision.franjas);
            // Assigning a new empty vector gives back the lessons' storage, not just their count,
            // once the callback has used them.
            profesor.clases = std::vector<Clase>();  // handed on: its room is given back
        }
        revision.profesores.push_back(std::move(profesor));
    }
    // Filtering is turned off so that the pass sees every SOLUC row.
    tablas.soluc.setFiltered(false);
    for (tablas.soluc.first(); !tablas.soluc.eof(); tablas.soluc.next()) {
        const std::string prof = tablas.soluc.asText("PROF");
        if (!abreviaturas.contains(prof)) {
            // Lost rows are keyed by PROF converted to UTF-8 but untrimmed; the reports trim it
            // only for display.
            ++revision.filasPerdidas[cp1252ToUtf8(prof)];
        }
    }
    return revision;
}

std::string revisionComoTexto(const Revision& r) {
    std::string out = "Revisión del horario para Séneca\n";
    out += "  Profesores: " + std::to_string(r.profesores.size()) + "\n";
    out += "  Clases que irán a Séneca: " + std::to_string(r.actividadesEscritas) + "\n";
    out += "  Completas: " + std::to_string(r.actividadesCompletas) + "\n";
    out +=
        "  Con algún dato de Séneca vacío: " + std::to_string(r.actividadesConClaveVacia()) + "\n";
    out += "  Sin colocar en el horario de Tempario: " + std::to_string(r.filasSinColocar) + "\n";
    out += "  Perdidas (su profesor no está entre los de Séneca): " +
           std::to_string(r.filasPerdidasEnTotal()) + "\n";
    // Each finding prints the teacher, then the day and hour only when present, as in "  ABC
    // (Nombre), lunes, 3ª hora: dos clases a la misma hora".
    auto section = [&](const std::string& title, const std::vector<Hallazgo>& findings) {
        if (findings.empty()) {
            return;
        }
        out += "\n" + title + " (" + std::to_string(findings.size()) + "):\n";
        for (const Hallazgo& h : findings) {
            out += "  " + h.profesor;
            if (!h.dia.empty()) {
                out += ", " + h.dia;
            }
            if (!h.hora.empty()) {
                out += ", " + h.hora;
            }
            out += ": " + h.detalle + "\n";
        }
    };
    if (!r.filasPerdidas.empty()) {
        out += "\nClases de profesores que no están entre los de Séneca (no llegarán a Séneca):\n";
        for (const auto& [prof, count] : r.filasPerdidas) {
            out += "  " + clipper::AllTrim(prof) + ": " + std::to_string(count) + " clases\n";
        }
    }
    section("Datos que detienen la exportación a Séneca (corríjalos en Tempario)", r.errores);
    if (!r.clavesVacias.empty()) {
        out += "\nCausas de los datos de Séneca que faltarán:\n";
        for (const CausaComun& c : r.causasDeClavesVacias()) {
            out += "  " + c.causa + ": " + std::to_string(c.clases) +
                   (c.clases == 1 ? " clase; " : " clases; ") + c.consejo + "\n";
        }
    }
    section("Clases a las que les faltará algún dato de Séneca", r.clavesVacias);
    if (!r.sinColocar.empty()) {
        out += "\nClases sin colocar en el horario de Tempario:\n";
        for (const SinColocar& s : r.sinColocar) {
            out += "  " + s.profesor + ": " + s.asignatura +
                   (s.unidad.empty() ? std::string() : ", " + s.unidad) + ": " +
                   std::to_string(s.clases) + (s.clases == 1 ? " clase\n" : " clases\n");
        }
    }
    section("Días u horas imposibles", r.posicionesImposibles);
    section("Profesores con dos clases a la misma hora", r.coincidencias);
    section("Profesores sin ninguna clase", r.sinHorario);
    if (r.sinHallazgos()) {
        out += "\nNo hay nada que corregir.\n";
    }
    return out;
}

}  // namespace quimbo::horario
