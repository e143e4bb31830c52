// The review of the timetables about to reach Séneca, in divisions: what the working tables tell
// it (names and slots); why a lesson's keys will be empty, each cause counted with its advice; the
// week's shape and each teacher's lessons reviewed; days and slots as the page names them; the
// findings summed up; the review run over every teacher, and as text.

#include "timetable/review.hpp"

#include <algorithm>

#include <optional>
#include <set>
#include <tuple>

#include "common/error.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "timetable/activity.hpp"
#include "timetable/empty_key_causes.hpp"
#include "timetable/hora_a_minutos.hpp"
#include "timetable/timetable_lookups.hpp"

namespace quimbo::timetable {

using text::cp1252ToUtf8;
using text::isBlank;

// ---- What the working tables tell the review: names and slots -----------------------------------

namespace {

std::string describeTeacher(const std::string& abrev, const std::string& name) {
    return cp1252ToUtf8(abrev) + " (" + cp1252ToUtf8(name) + ")";
}

std::string ordinal(int number) {
    return std::to_string(number) + "ª";
}

// A DIASHORAST number as the table engine reads it; nothing when it is not one. The export
// never reads these as numbers, so a slot that cannot be read is only left out of the week.
std::optional<int> numberOf(const access::Table& table, const char* field) {
    try {
        return table.asInteger(field);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// The names that the page shows instead of codes: the first row of each code wins, as in a
// look-up from the table's first row.
struct Names {
    std::map<std::string, std::string> subjects;  // ASIGNOMT: COD -> NOMBRE
    std::map<std::string, std::string> rooms;     // AULAT: ABREV -> NOMBRE

    static std::string of(const std::map<std::string, std::string>& names,
                          const std::string& code) {
        const auto found = names.find(code);
        return found == names.end() || isBlank(found->second) ? code : found->second;
    }
};

Names readNames(access::Table& asignomt, access::Table* aulat) {
    Names names;
    for (asignomt.first(); !asignomt.eof(); asignomt.next()) {
        names.subjects.emplace(asignomt.asText("COD"), asignomt.asText("NOMBRE"));
    }
    if (aulat) {
        for (aulat->first(); !aulat->eof(); aulat->next()) {
            names.rooms.emplace(aulat->asText("ABREV"), aulat->asText("NOMBRE"));
        }
    }
    return names;
}

// The slots of every frame, first row of each frame and number, in frame and number order.
std::vector<FrameSlot> readSlots(access::Table& diashorast) {
    std::map<std::pair<std::string, int>, FrameSlot> byFrameAndNumber;
    for (diashorast.first(); !diashorast.eof(); diashorast.next()) {
        const std::optional<int> hora = numberOf(diashorast, "HORA");
        if (!hora) {
            continue;
        }
        FrameSlot slot{text::Left(diashorast.asText("MARCO"), 1),
                       *hora,
                       diashorast.asText("TEXTOHOR"),
                       diashorast.asText("HORADESDE"),
                       diashorast.asText("HORAHASTA"),
                       diashorast.asText("MARCOXML")};
        byFrameAndNumber.emplace(std::pair{slot.marco, slot.hora}, std::move(slot));
    }
    std::vector<FrameSlot> slots;
    for (auto& [key, slot] : byFrameAndNumber) {
        slots.push_back(std::move(slot));
    }
    return slots;
}

const FrameSlot* findSlot(const std::vector<FrameSlot>& slots, const std::string& marco, int hora) {
    for (const FrameSlot& slot : slots) {
        if (slot.marco == marco && slot.hora == hora) {
            return &slot;
        }
    }
    return nullptr;
}

// "del marco horario T": how a finding names the frame in which Tempario placed a lesson.
std::string frameName(const std::vector<FrameSlot>& slots, const std::string& marco) {
    for (const FrameSlot& slot : slots) {
        if (slot.marco == marco) {
            const std::string code = cp1252ToUtf8(text::AllTrim(slot.marcoXml));
            return code.empty() ? std::string(marco == "0" ? "del primer marco horario"
                                                           : "del segundo marco horario")
                                : "del marco horario " + code;
        }
    }
    return "de un marco horario que no se pasó a Tempario";
}

// ---- Why a lesson's keys will be empty ----------------------------------------------------------

// Why the keys of a translated lesson will be empty, each cause in plain words. A non-teaching
// activity (one whose identifier comes from TAREA or from its ASIGNOMT row) needs no unit or
// subject.
std::vector<EmptyKeyReason> reasonsFor(const SolucRow& row, const Activity& a, int day, int hora,
                                       const std::vector<FrameSlot>& slots) {
    std::vector<EmptyKeyReason> reasons;
    const std::string unit = cp1252ToUtf8(text::AllTrim(row.codGrupo));
    const std::string subject = cp1252ToUtf8(text::AllTrim(row.asig));
    if (isBlank(a.xTramo)) {
        const std::string marco = text::Left(row.marco, 1);
        reasons.push_back(a.slotFound
                              ? EmptyKeyReason{EmptyKeyCause::SlotWithoutCode,
                                               "el tramo de Tempario no tiene código de Séneca"}
                              : EmptyKeyReason{EmptyKeyCause::NoSuchSlot,
                                               "el " + dayName(day) + " no hay " + ordinal(hora) +
                                                   " hora " + frameName(slots, marco)});
    }
    if (!a.isDefaultActivity) {
        return reasons;
    }
    if (isBlank(a.xUnidad)) {
        reasons.push_back(a.unitFound
                              ? EmptyKeyReason{EmptyKeyCause::UnitWithoutKey,
                                               "la unidad " + unit + " no tiene clave de Séneca"}
                              : EmptyKeyReason{EmptyKeyCause::NoSuchUnit,
                                               "no hay ninguna unidad " +
                                                   (unit.empty() ? std::string("indicada")
                                                                 : "con la abreviatura " + unit)});
    }
    if (isBlank(a.xOfertaMatrig)) {
        reasons.push_back({EmptyKeyCause::UnknownCourse,
                           "no se sabe de qué curso es la " +
                               (unit.empty() ? std::string("unidad") : "unidad " + unit)});
    }
    if (isBlank(a.xMateriaOmg)) {
        reasons.push_back(
            isBlank(a.xOfertaMatrig)
                ? EmptyKeyReason{EmptyKeyCause::SubjectWithoutCourse,
                                 "sin el curso de la unidad no se puede saber qué materia es la "
                                 "asignatura " +
                                     subject}
                : EmptyKeyReason{EmptyKeyCause::SubjectNotOffered,
                                 "la asignatura " + subject +
                                     " no está ofertada en el curso de la unidad " + unit});
    }
    return reasons;
}

// One more lesson with an empty key for `reason`: counted with the lessons of the same cause in
// the same words, which share its advice.
void countEmptyKey(const EmptyKeyReason& reason, Review& review) {
    std::vector<SharedCause>& causes = review.emptyKeyCauses;
    const auto known = std::find_if(causes.begin(), causes.end(), [&reason](const SharedCause& c) {
        return c.cause == reason.why;
    });
    if (known != causes.end()) {
        ++known->lessons;
    } else {
        causes.push_back({reason.why, 1, std::string(adviceOn(reason.cause))});
    }
}

// The conversion error that writing the lesson's start or end minutes raises, in the words of
// the export, which stops there.
std::optional<std::string> unreadableTime(const Activity& a) {
    for (const auto& [time, field] :
         {std::pair{&a.horaDesde, "HORADESDE"}, {&a.horaHasta, "HORAHASTA"}}) {
        try {
            HoraAMinutos(*time);
        } catch (const Error& error) {
            return std::string(error.what()) + " (tabla DIASHORAST, campo " + field + ", tramo " +
                   cp1252ToUtf8(a.xTramo) + ")";
        }
    }
    return std::nullopt;
}

// ---- The week's shape, and each teacher's lessons reviewed --------------------------------------

struct WeekShape {
    std::set<int> days;
    std::set<int> horas;
};

WeekShape readWeek(access::Table& diashorast) {
    WeekShape week;
    for (diashorast.first(); !diashorast.eof(); diashorast.next()) {
        if (const auto day = numberOf(diashorast, "DIA")) {
            week.days.insert(*day);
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
    const std::vector<FrameSlot>& slots;
    const Names& names;
};

std::string describeSlot(const Context& context, int hora, const std::string& marco) {
    const FrameSlot* slot = findSlot(context.slots, marco, hora);
    return slot ? slotLabel(*slot) : ordinal(hora) + " hora";
}

// A lesson on a day or in a slot that the week passed to Tempario does not have.
void reviewPosition(Finding where, int day, int hora, const WeekShape& week, Review& review) {
    if (day == 6 || day == 7) {
        where.detail = "clase en fin de semana";
        review.impossiblePositions.push_back(std::move(where));
    } else if (!week.days.contains(day) || !week.horas.contains(hora)) {
        where.detail = "ese día y esa hora no existen en la jornada pasada a Tempario";
        review.impossiblePositions.push_back(std::move(where));
    }
}

// One more unplaced lesson of this teacher, subject and unit.
void countUnplaced(const std::string& who, const SolucRow& row, const Context& context,
                   Review& review) {
    const std::string subject =
        cp1252ToUtf8(text::AllTrim(Names::of(context.names.subjects, row.asig)));
    const std::string unit = cp1252ToUtf8(text::AllTrim(row.codGrupo));
    for (Unplaced& known : review.unplaced) {
        if (known.teacher == who && known.subject == subject && known.unit == unit) {
            ++known.lessons;
            return;
        }
    }
    review.unplaced.push_back({who, subject, unit, 1});
}

void reviewTeacher(ReviewedTeacher& teacher, const std::vector<SolucRow>& rows,
                   const Context& context, Review& review) {
    const std::string who = describeTeacher(teacher.abrev, teacher.nombre);
    std::set<std::tuple<std::int32_t, std::int32_t, std::string>> byFrameAndNumber;
    for (const SolucRow& row : rows) {
        std::int32_t day = 0;
        std::int32_t hora = 0;
        try {
            day = row.dia.get();
            if (day == 0) {
                ++teacher.unplaced;  // not placed: Tempario left it out of the timetable
                countUnplaced(who, row, context, review);
                continue;
            }
            hora = row.hora.get();
        } catch (const Error& error) {
            review.errors.push_back({who, "", "", error.what()});
            continue;
        }
        const std::string marco = text::Left(row.marco, 1);
        const std::string weekday = dayName(day);
        const std::string when = describeSlot(context, hora, marco);
        const Activity a = translate(row, context.lookups);
        if (const auto problem = unreadableTime(a)) {
            review.errors.push_back({who, weekday, when, *problem});
            continue;
        }
        reviewPosition({who, weekday, when, ""}, day, hora, context.week, review);
        if (!byFrameAndNumber.insert({day, hora, marco}).second) {
            review.clashes.push_back({who, weekday, when, "dos clases a la misma hora"});
        }
        const std::vector<EmptyKeyReason> reasons = reasonsFor(row, a, day, hora, context.slots);
        Lesson lesson{day,
                      hora,
                      row.marco,
                      row.asig,
                      row.codGrupo,
                      row.aula,
                      Names::of(context.names.subjects, row.asig),
                      Names::of(context.names.rooms, row.aula),
                      a.xTramo,
                      a.xUnidad,
                      a.xOfertaMatrig,
                      a.xMateriaOmg,
                      a.xActividad,
                      {}};
        ++review.writtenActivities;
        review.completeActivities += reasons.empty() ? 1 : 0;
        for (const EmptyKeyReason& reason : reasons) {
            lesson.reasons.push_back(reasonText(reason));
            review.emptyKeys.push_back({who, weekday, when, lesson.reasons.back()});
            countEmptyKey(reason, review);
        }
        teacher.lessons.push_back(std::move(lesson));
    }
    review.unplacedRows += teacher.unplaced;
    if (teacher.lessons.empty()) {
        review.withoutTimetable.push_back(
            {who, "", "", "ninguna clase colocada en el horario de Tempario"});
    }
}

}  // namespace

// ---- Days and slots as the page names them ------------------------------------------------------

std::string dayName(int day) {
    static const char* const kDayNames[] = {"lunes",   "martes", "miércoles", "jueves",
                                            "viernes", "sábado", "domingo"};
    return day >= 1 && day <= 7 ? kDayNames[day - 1] : "día " + std::to_string(day);
}

std::string slotLabel(const FrameSlot& slot) {
    std::string label = cp1252ToUtf8(text::AllTrim(slot.textoHor));
    if (label.empty()) {
        label = ordinal(slot.hora) + " hora";
    }
    const std::string horaDesde = cp1252ToUtf8(text::AllTrim(slot.horaDesde));
    const std::string horaHasta = cp1252ToUtf8(text::AllTrim(slot.horaHasta));
    if (!horaDesde.empty() || !horaHasta.empty()) {
        label += " (" + horaDesde + "–" + horaHasta + ")";
    }
    return label;
}

// ---- The findings summed up ---------------------------------------------------------------------

int Review::lostRowsInTotal() const {
    int total = 0;
    for (const auto& [prof, count] : lostRows) {
        total += count;
    }
    return total;
}

bool Review::noFindings() const {
    return lostRows.empty() && errors.empty() && emptyKeys.empty() && impossiblePositions.empty() &&
           clashes.empty() && withoutTimetable.empty();
}

// ---- The review of every teacher, and as text ---------------------------------------------------

Review reviewTimetables(TimetableTables& tables, access::Table* aulat) {
    const auto lookups = indexedLookups(tables);
    return reviewTimetables(tables, *lookups, aulat);
}

Review reviewTimetables(TimetableTables& tables, TimetableLookups& lookups, access::Table* aulat) {
    return reviewTimetables(tables, lookups, aulat, EachWeek());
}

Review reviewTimetables(TimetableTables& tables, TimetableLookups& lookups, access::Table* aulat,
                        const EachWeek& eachWeek) {
    Review review;
    const WeekShape week = readWeek(tables.diashorast);
    review.slots = readSlots(tables.diashorast);
    const Names names = readNames(tables.asignomt, aulat);
    const Context context{lookups, week, review.slots, names};
    std::set<std::string> abbreviations;
    for (tables.proft.first(); !tables.proft.eof(); tables.proft.next()) {
        ReviewedTeacher teacher{tables.proft.asText("ABREV"), tables.proft.asText("NOMBRE"), {}};
        abbreviations.insert(text::RTrim(teacher.abrev));
        reviewTeacher(teacher, lookups.rowsOf(teacher.abrev), context, review);
        if (eachWeek) {
            eachWeek(teacher, review.slots);
            teacher.lessons = std::vector<Lesson>();  // handed on: its room is given back
        }
        review.teachers.push_back(std::move(teacher));
    }
    tables.soluc.setFiltered(false);
    for (tables.soluc.first(); !tables.soluc.eof(); tables.soluc.next()) {
        const std::string prof = tables.soluc.asText("PROF");
        if (!abbreviations.contains(prof)) {
            ++review.lostRows[cp1252ToUtf8(prof)];
        }
    }
    return review;
}

std::string reviewAsText(const Review& r) {
    std::string out = "Revisión del horario para Séneca\n";
    out += "  Profesores: " + std::to_string(r.teachers.size()) + "\n";
    out += "  Clases que irán a Séneca: " + std::to_string(r.writtenActivities) + "\n";
    out += "  Completas: " + std::to_string(r.completeActivities) + "\n";
    out += "  Con algún dato de Séneca vacío: " + std::to_string(r.activitiesWithEmptyKey()) + "\n";
    out += "  Sin colocar en el horario de Tempario: " + std::to_string(r.unplacedRows) + "\n";
    out += "  Perdidas (su profesor no está entre los de Séneca): " +
           std::to_string(r.lostRowsInTotal()) + "\n";
    auto section = [&](const std::string& title, const std::vector<Finding>& findings) {
        if (findings.empty()) {
            return;
        }
        out += "\n" + title + " (" + std::to_string(findings.size()) + "):\n";
        for (const Finding& h : findings) {
            out += "  " + h.teacher;
            if (!h.day.empty()) {
                out += ", " + h.day;
            }
            if (!h.slot.empty()) {
                out += ", " + h.slot;
            }
            out += ": " + h.detail + "\n";
        }
    };
    if (!r.lostRows.empty()) {
        out += "\nClases de profesores que no están entre los de Séneca (no llegarán a Séneca):\n";
        for (const auto& [prof, count] : r.lostRows) {
            out += "  " + text::AllTrim(prof) + ": " + std::to_string(count) +
                   (count == 1 ? " clase\n" : " clases\n");
        }
    }
    section("Datos que detienen la exportación a Séneca (corríjalos en Tempario)", r.errors);
    if (!r.emptyKeys.empty()) {
        out += "\nCausas de los datos de Séneca que faltarán:\n";
        for (const SharedCause& c : r.emptyKeyCauses) {
            out += "  " + c.cause + ": " + std::to_string(c.lessons) +
                   (c.lessons == 1 ? " clase; " : " clases; ") + c.advice + "\n";
        }
    }
    section("Clases a las que les faltará algún dato de Séneca", r.emptyKeys);
    if (!r.unplaced.empty()) {
        out += "\nClases sin colocar en el horario de Tempario:\n";
        for (const Unplaced& s : r.unplaced) {
            out += "  " + s.teacher + ": " + s.subject +
                   (s.unit.empty() ? std::string() : ", " + s.unit) + ": " +
                   std::to_string(s.lessons) + (s.lessons == 1 ? " clase\n" : " clases\n");
        }
    }
    section("Días u horas imposibles", r.impossiblePositions);
    section("Profesores con dos clases a la misma hora", r.clashes);
    section("Profesores sin ninguna clase", r.withoutTimetable);
    if (r.noFindings()) {
        out += "\nNo hay nada que corregir.\n";
    }
    return out;
}

}  // namespace quimbo::timetable
