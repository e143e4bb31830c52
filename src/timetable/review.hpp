#pragma once

// The review of a timetable export, for the user to read before Séneca imports the file: its
// findings, each teacher's week, and the review as text or as an HTML page.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "export/time_frames.hpp"
#include "tempario/timetable_tables.hpp"
#include "timetable/timetable_lookups.hpp"

namespace quimbo::timetable {

// One placed lesson of a teacher's week as the HORARIOS file will hold it. Texts Windows-1252,
// except `reasons` (UTF-8).
struct Lesson {
    int dia = 0;   // SOLUC's DIA as the export reads it
    int hora = 0;  // SOLUC's HORA as the export reads it
    std::string marco;
    std::string asig;
    std::string codGrupo;
    std::string aula;
    std::string subjectName;  // the subject's or activity's name in ASIGNOMT, else its code
    std::string roomName;     // the room's name in AULAT, else its code
    std::string xTramo;
    std::string xUnidad;
    std::string xOfertaMatrig;
    std::string xMateriaOmg;
    std::string xActividad;
    std::vector<std::string> reasons;  // why a key will be empty, in plain words; none if complete
};

struct ReviewedTeacher {
    std::string abrev;
    std::string nombre;
    std::vector<Lesson> lessons;  // none kept when the review hands each week on as it goes
    int unplaced = 0;             // rows of day 0, which Tempario left out of the timetable
};

// One slot of a time frame, as DIASHORAST holds it (Windows-1252): the rows of the week.
struct FrameSlot {
    std::string marco;      // DIASHORAST's MARCO: "0" the first chosen frame, "1" the second
    int hora = 0;           // the slot's number within its frame
    std::string textoHor;   // TEXTOHOR
    std::string horaDesde;  // HORADESDE
    std::string horaHasta;  // HORAHASTA
    std::string marcoXml;   // the frame's code in the Séneca file
};

// A finding about one lesson or one teacher, in plain Spanish (UTF-8).
struct Finding {
    std::string teacher;  // abbreviation and name, or the abbreviation of a lost lesson
    std::string day;      // the weekday's name, empty when none applies
    std::string slot;     // the slot's name and times, empty when none applies
    std::string detail;
};

// Lessons that Tempario left out of the timetable (SOLUC rows of day 0) of one teacher, subject
// and unit (UTF-8).
struct Unplaced {
    std::string teacher;
    std::string subject;  // the subject's or activity's name, else its code
    std::string unit;
    int lessons = 0;
};

// Identical findings with one cause: the cause in plain words, how many lessons it empties a key
// of, and what to do about it (UTF-8).
struct SharedCause {
    std::string cause;
    int lessons = 0;
    std::string advice;
};

// The academic year and the moment a review page was made, shown at its top (UTF-8).
// The Séneca names of the time frames by their codes, as the export reads them.
using exporting::FrameNames;

struct PageHeading {
    std::string academicYear;    // "2026/2027"; empty when unknown
    std::string fecha;           // the local date and time the page was made
    FrameNames frameNames = {};  // the frames' names as Séneca gives them
};

// What the HORARIOS file will lose or leave empty, computed with the same look-ups as the export.
struct Review {
    std::vector<ReviewedTeacher> teachers;  // in PROFT order
    std::vector<FrameSlot> slots;           // by frame, then by slot number
    std::map<std::string, int> lostRows;    // SOLUC PROF without a PROFT teacher
    std::vector<Finding> errors;            // what stops the export itself, in its words
    std::vector<Finding> emptyKeys;         // activities with an empty key, and why
    // The findings of `emptyKeys` that share a cause, one per cause, in order of first finding,
    // each with the advice that its cause carries.
    std::vector<SharedCause> emptyKeyCauses;
    std::vector<Finding> impossiblePositions;  // DIA/HORA off the week
    std::vector<Finding> clashes;              // a teacher twice in one slot
    std::vector<Finding> withoutTimetable;     // PROFT teachers with no placed row
    int writtenActivities = 0;
    int completeActivities = 0;
    int unplacedRows = 0;            // SOLUC rows of day 0 of PROFT's teachers
    std::vector<Unplaced> unplaced;  // the same rows by teacher, subject and unit

    int activitiesWithEmptyKey() const { return writtenActivities - completeActivities; }
    int lostRowsInTotal() const;
    bool noFindings() const;
};

// Reads the open tables; never raises for a row the export itself would stop at, it reports it
// among `errors` with the very message that stops the export.
// With AULAT, rooms are shown by their names.
Review reviewTimetables(TimetableTables& tables, access::Table* aulat = nullptr);
// The same with the look-ups that the timetable export has just used (and already built).
Review reviewTimetables(TimetableTables& tables, TimetableLookups& lookups, access::Table* aulat);

// Receives each teacher's week, lessons included, as soon as the review has gone through it,
// with the slots of every frame.
using EachWeek = std::function<void(const ReviewedTeacher&, const std::vector<FrameSlot>&)>;
// The same review in one pass that hands each teacher's week on and keeps no lesson: the
// teachers of `teachers` come without their `lessons`, everything else is as above. Memory
// holds one teacher's week at a time, whatever the size of the school.
Review reviewTimetables(TimetableTables& tables, TimetableLookups& lookups, access::Table* aulat,
                        const EachWeek& eachWeek);

// The Spanish name of a weekday 1 to 7 ("lunes"), else "día N".
std::string dayName(int day);

// "1ª hora (08:00–09:00)": a slot's name and times; "3ª hora" for a slot that DIASHORAST lacks.
std::string slotLabel(const FrameSlot& slot);

// The review as plain Spanish text, for the batch tool.
std::string reviewAsText(const Review& review);

// The review as a self-contained HTML page: summary, findings, and each teacher's week.
std::string reviewAsHtml(const Review& review, const std::string& title,
                         const PageHeading& heading = {});

// The same page in its three parts, so that it can be written as the review goes: everything
// before the teachers' weeks (which needs no lesson of `review`), one teacher's week, and the
// end. The page is the first, each teacher's week in PROFT order, and the last.
std::string reviewHtmlStart(const Review& review, const std::string& title,
                            const PageHeading& heading = {});
std::string weekHtml(const ReviewedTeacher& teacher, const std::vector<FrameSlot>& slots,
                     const FrameNames& frameNames = {});
std::string reviewHtmlEnd();

}  // namespace quimbo::timetable
