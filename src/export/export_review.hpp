#pragma once

// The review of an export: what Tempario received, what changed since the tables the export
// replaced (matched by their Séneca keys), and what Tempario could not hold or was not given.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export/export_warnings.hpp"
#include "export/time_frames.hpp"
#include "export/working_set_snapshot.hpp"

namespace quimbo::exporting {

// The things of the school whose arrivals, departures and fields the review follows.
enum class ThingKind { Teacher, Unit, Course, Subject, Activity, Room, Slot, Lesson, Period };

// Texts in the review are UTF-8.
struct NamedThing {
    std::string key;
    std::string name;
};

struct RenamedThing {
    std::string key;
    std::string before;
    std::string after;
    // The name before was typed in Tempario: the last export had written another.
    bool typedInTempario = false;
};

// The things of one kind that came, went or changed their name between two exports; those
// typed in Tempario without a Séneca key that the new tables no longer hold apart.
struct ThingChanges {
    ThingKind kind;
    std::vector<NamedThing> added;
    std::vector<NamedThing> removed;
    std::vector<RenamedThing> renamed;
    std::vector<NamedThing> typedByHandGone;
};

// One thing whose field holds another value in the new tables (UTF-8; a value empty when the
// field is).
struct FieldChange {
    std::string thing;  // "Ana Ruiz Pérez (clave 100)", "Lengua (clave 400000) en ESO1A (…)"
    std::string before;
    std::string after;
    // The value before was typed in Tempario: the last export had written another.
    bool typedInTempario = false;
};

// The things of one kind whose field, one of the table's, changed: the lessons whose HORAS went
// back to 4, the rooms whose MAXALUM was emptied.
struct ChangedField {
    ThingKind kind;
    std::string table;
    std::string field;
    std::vector<FieldChange> things;
};

struct LevelChange {
    std::string key;
    std::string course;
    std::string before;  // "NIVEL CURSO", or "sin nivel"
    std::string after;
};

// The subjects and activities offered to one unit that came or went (ASIGT rows).
struct UnitOfferChanges {
    std::string unit;
    std::vector<std::string> added;
    std::vector<std::string> removed;
};

// A teacher or room that Tempario had assigned to a subject of a unit, which the new tables no
// longer carry: the export rebuilds the offers without what was done in Tempario.
struct LostAssignment {
    std::string unit;
    std::string subject;
    std::string teacher;  // "JGP (Juan García Pérez)", empty when none was assigned
    std::string room;
};

struct ExportChanges {
    std::vector<ThingChanges> things;  // in the order of ThingKind, kinds without change left out
    std::vector<LevelChange> levels;
    std::vector<UnitOfferChanges> offers;
    std::vector<LostAssignment> assignments;
    std::vector<ChangedField> fields;
    int changedOffers() const;
    bool empty() const {
        return things.empty() && levels.empty() && offers.empty() && assignments.empty() &&
               fields.empty();
    }
};

struct ReceivedCourse {
    std::string key;
    std::string name;
    std::string level;
    std::string grade;
    std::vector<std::string> units;
};

struct ReceivedFrame {
    std::string code;
    std::string name;  // as the Séneca file names it; the code when it does not
    int slots = 0;     // slots of a day, as the school counts them (DIASHORAST has each per day)
};

struct ReceivedUnit {
    std::string abbreviation;
    int offers = 0;
};

// What Tempario received, as the new tables hold it.
struct ReceivedSet {
    std::string academicYear;  // "2026/2027"
    std::vector<ReceivedCourse> courses;
    std::vector<ReceivedUnit> units;
    int subjects = 0;
    int activities = 0;
    int teachers = 0;
    int rooms = 0;
    std::vector<ReceivedFrame> frames;
    std::vector<std::pair<std::string, int>> tables;  // rows per table, in the tables' order
};

// The warnings of one cause, with what to do about them.
struct WarningGroup {
    WarningCause cause;
    std::string title;
    std::string advice;
    std::vector<std::string> texts;
};

struct ExportReview {
    ReceivedSet received;
    // Nothing when the folder had no working tables before this export.
    std::optional<ExportChanges> changes;
    std::vector<WarningGroup> warnings;
};

// `before` is the set replaced, null when the folder had none. `asExported` is the set as the
// export before this one wrote it, when it is known (null otherwise): a value of `before` that
// differs from it was typed in Tempario, and the page says so.
ExportReview reviewExport(const WorkingSetSnapshot& after, const WorkingSetSnapshot* before,
                          const WorkingSetSnapshot* asExported, const FrameNames& frameNames,
                          const std::vector<ExportWarning>& warnings);

// The subjects of the new tables that no unit is offered (no ASIGT row names their code): one
// warning each, since Tempario will give them no hours.
std::vector<ExportWarning> subjectsOfferedNowhere(const WorkingSetSnapshot& after);

}  // namespace quimbo::exporting
