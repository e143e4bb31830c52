// The review of an export, in divisions: what Tempario received, as the new tables hold it; the
// subjects offered to no unit; and the review put together, with what changed since the tables
// the export replaced and the warnings of the run grouped by cause.

#include "export/export_review.hpp"

#include "export/export_changes.hpp"
#include "export/export_review_words.hpp"
#include "export/snapshot_names.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "seneca/horarios_document.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

namespace {

// ---- What Tempario received ---------------------------------------------------------------------

ReceivedSet receivedSet(const WorkingSetSnapshot& after, const FrameNames& frames) {
    // Builds the summary only from the new set; every text shown goes through shownText, while
    // keys used for matching stay raw or are trimmed with AllTrim.
    ReceivedSet received;
    received.academicYear = seneca::academicYearText(after.cursoAnno);
    // Both maps fill through operator[], so a unit with no offer rows reads 0 and a course that no
    // unit names gets an empty list instead of a missing entry.
    std::map<std::string, std::vector<std::string>> unitsOfCourse;
    std::map<std::string, int> offersOfUnit;
    for (const SnapshotOffer& offer : after.offers) {
        // Counts by trimmed group code so that it matches the trimmed unit abbreviation used
        // below: offers with CGRUP "1ESOA " and "1ESOA" both add to the count of unit "1ESOA".
        ++offersOfUnit[text::AllTrim(offer.cGrup)];
    }
    for (const SnapshotUnit& unit : after.units) {
        // The course key is used untrimmed here and in the course loop below, so a unit joins a
        // course only when the two keys are byte for byte equal.
        unitsOfCourse[unit.claveCurso].push_back(shownText(unit.abrev));
        received.units.push_back({shownText(unit.abrev), offersOfUnit[text::AllTrim(unit.abrev)]});
    }
    for (const SnapshotCourse& course : after.courses) {
        received.courses.push_back({shownText(course.clave), shownText(course.estud),
                                    shownText(course.nivel), shownText(course.curso),
                                    unitsOfCourse[course.clave]});
    }
    received.subjects = static_cast<int>(after.subjectsInTempario.size());
    received.activities = static_cast<int>(after.activities.size());
    received.teachers = static_cast<int>(after.teachers.size());
    received.rooms = static_cast<int>(after.rooms.size());
    // A slot once, whatever the days it is on: by frame and CODDIHO.
    std::set<std::pair<std::string, std::string>> slotsSeen;
    for (const SnapshotSlot& slot : after.timeSlots) {
        const auto frame = std::find_if(
            received.frames.begin(), received.frames.end(),
            [&](const ReceivedFrame& f) { return f.code == shownText(slot.marcoXml); });
        // The pair is recorded before the frame is looked up, so the row that creates a frame also
        // marks its slot as seen; that is why a new frame starts at 1. Example: frame "M" with
        // CODDIHO 1 to 6 on five days gives 30 rows and a count of 6.
        const bool first =
            slotsSeen.emplace(text::AllTrim(slot.marcoXml), text::AllTrim(slot.codDiHo)).second;
        if (frame == received.frames.end()) {
            received.frames.push_back(
                {shownText(slot.marcoXml), shownText(frameName(frames, slot.marcoXml)), 1});
        } else if (first) {
            ++frame->slots;
        }
    }
    // Fixed order of the row counts on the page; a table that the set has no count for is listed
    // with 0 rows.
    for (const char* table : {tempario::kPeriodos, tempario::kCursost, tempario::kAsignomt,
                              tempario::kAsignomt2, tempario::kProft, tempario::kAulat,
                              tempario::kGrupost, tempario::kAsigt, tempario::kDiashorast}) {
        const auto rows = after.rows.find(table);
        received.tables.emplace_back(table, rows == after.rows.end() ? 0 : rows->second);
    }
    return received;
}

}  // namespace

// ---- Subjects offered to no unit ----------------------------------------------------------------

std::vector<ExportWarning> subjectsOfferedNowhere(const WorkingSetSnapshot& after) {
    // Codes are trimmed on both sides, so "400000 " in ASIGT matches subject key "400000".
    std::set<std::string> offered;
    for (const SnapshotOffer& offer : after.offers) {
        offered.insert(text::AllTrim(offer.cAsig));
    }
    std::vector<ExportWarning> warnings;
    // Emits one warning for each entry of subjectsInTempario whose code no offer row names, in
    // that list's order.
    for (const KeyedName& subject : after.subjectsInTempario) {
        if (!offered.contains(text::AllTrim(subject.key))) {
            warnings.push_back({WarningCause::SubjectOfferedNowhere,
                                "La materia «" + shownText(subject.name) + "» (código " +
                                    shownText(subject.key) + ") no se ofrece a ninguna unidad."});
        }
    }
    return warnings;
}

// ---- The review put together --------------------------------------------------------------------

ExportReview reviewExport(const WorkingSetSnapshot& after, const WorkingSetSnapshot* before,
                          const WorkingSetSnapshot* asExported, const FrameNames& frameNames,
                          const std::vector<ExportWarning>& warnings) {
    ExportReview review;
    review.received = receivedSet(after, frameNames);
    // Without a previous set, changes stays empty; the page then treats this as the first export
    // to the folder.
    if (before) {
        review.changes = changesBetween(*before, after, asExported, frameNames);
    }
    // Only the warnings passed in are grouped; this function does not call subjectsOfferedNowhere
    // itself.
    review.warnings = groupedWarnings(warnings);
    return review;
}

}  // namespace quimbo::exporting
