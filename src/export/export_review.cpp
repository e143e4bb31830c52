#include "export/export_review.hpp"

#include "export/export_review_words.hpp"
#include "export/field_changes.hpp"
#include "export/snapshot_names.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "seneca/horarios_document.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::exporting {

namespace {

std::string utf8(const std::string& cp1252) {
    return text::cp1252ToUtf8(text::AllTrim(cp1252));
}

// ---------------------------------------------------------------------------------------------
// What changed: things matched by their Séneca key.

// Marks inside an identity, bytes that no key or name holds: before the number of a key met
// again, and between a slot's frame and its key (kWithoutKey before the name of a row without a
// key).
constexpr char kMetAgain = '\x1E';
constexpr char kFrameAndKey = '\x1D';

// The things of one table by identity: the Séneca key, or, for a row that has none (one typed in
// Tempario), its name; a key met again counts apart, so that two rows of one key both count.
using Identified = std::map<std::string, std::string>;

Identified identified(const std::vector<KeyedName>& rows) {
    Identified things;
    std::map<std::string, int> seen;
    for (const KeyedName& row : rows) {
        std::string identity = row.key.empty() ? std::string(1, kWithoutKey) + row.name : row.key;
        if (const int again = seen[identity]++; again > 0) {
            identity += kMetAgain + std::to_string(again + 1);
        }
        things.emplace(identity, row.name);
    }
    return things;
}

std::string keyShown(const std::string& identity) {
    if (!identity.empty() && identity[0] == kWithoutKey) {
        return "";
    }
    const std::string key = identity.substr(0, identity.find(kMetAgain));
    return utf8(
        key.substr(key.find(kFrameAndKey) == std::string::npos ? 0 : key.find(kFrameAndKey) + 1));
}

// `exported`: the same things as the last export wrote them, when known.
ThingChanges compare(ThingKind kind, const Identified& before, const Identified& after,
                     const std::optional<Identified>& exported) {
    ThingChanges changes{kind, {}, {}, {}, {}};
    for (const auto& [identity, name] : after) {
        const auto old = before.find(identity);
        if (old == before.end()) {
            changes.added.push_back({keyShown(identity), utf8(name)});
        } else if (text::AllTrim(old->second) != text::AllTrim(name)) {
            const auto written = exported ? exported->find(identity) : Identified::const_iterator{};
            const bool typed = exported && written != exported->end() &&
                               text::AllTrim(written->second) != text::AllTrim(old->second);
            changes.renamed.push_back({keyShown(identity), utf8(old->second), utf8(name), typed});
        }
    }
    for (const auto& [identity, name] : before) {
        if (after.contains(identity)) {
            continue;
        }
        auto& gone = identity.starts_with(kWithoutKey) ? changes.typedByHandGone : changes.removed;
        gone.push_back({keyShown(identity), utf8(name)});
    }
    return changes;
}

std::string frameName(const FrameNames& names, const std::string& code) {
    const auto name = names.find(text::AllTrim(code));
    return name != names.end() && !name->second.empty() ? name->second : code;
}

// A slot of one frame, whatever the day: "Mañana: 1ª (08:00–09:00)", keyed by frame and CODDIHO.
std::vector<KeyedName> slotsByFrame(const std::vector<SnapshotSlot>& slots,
                                    const FrameNames& names) {
    std::vector<KeyedName> rows;
    std::set<std::string> seen;
    for (const SnapshotSlot& slot : slots) {
        // The frame's code apart from the slot's key, which is all the page shows.
        const std::string key =
            text::AllTrim(slot.marcoXml) + kFrameAndKey + text::AllTrim(slot.codDiHo);
        if (!seen.insert(key).second) {
            continue;
        }
        rows.push_back({key, frameName(names, slot.marcoXml) + ": " + text::AllTrim(slot.textoHor) +
                                 " (" + slot.horaDesde + "\x96" + slot.horaHasta + ")"});
    }
    return rows;
}

std::vector<KeyedName> coursesNamed(const std::vector<SnapshotCourse>& courses) {
    std::vector<KeyedName> rows;
    for (const SnapshotCourse& course : courses) {
        rows.push_back({course.clave, course.estud});
    }
    return rows;
}

// Séneca's subjects by their key (ASIGNOMT2), then those typed in Tempario: ASIGNOMT's subjects
// whose code no offer names, by their name.
std::vector<KeyedName> subjectsNamed(const WorkingSetSnapshot& set) {
    std::vector<KeyedName> rows = set.subjects;
    std::set<std::string> offered;
    if (const auto offers = set.tables.find(tempario::kAsignomt2); offers != set.tables.end()) {
        for (const TextRow& row : offers->second) {
            offered.insert(text::AllTrim(row["COD"]));
        }
    }
    for (const KeyedName& subject : set.subjectsInTempario) {
        if (!offered.contains(text::AllTrim(subject.key))) {
            rows.push_back({"", subject.name});
        }
    }
    return rows;
}

std::vector<KeyedName> unitsNamed(const std::vector<SnapshotUnit>& units) {
    std::vector<KeyedName> rows;
    for (const SnapshotUnit& unit : units) {
        rows.push_back({unit.clave, unit.abrev});
    }
    return rows;
}

std::string levelAndGrade(const SnapshotCourse& course) {
    const std::string level = text::AllTrim(course.nivel);
    const std::string grade = text::AllTrim(course.curso);
    if (level.empty() && grade.empty()) {
        return "sin NIVEL ni CURSO";
    }
    return (level.empty() ? "sin NIVEL" : level) + " " + (grade.empty() ? "sin CURSO" : grade);
}

std::vector<LevelChange> levelChanges(const WorkingSetSnapshot& before,
                                      const WorkingSetSnapshot& after) {
    std::map<std::string, const SnapshotCourse*> old;
    for (const SnapshotCourse& course : before.courses) {
        old.try_emplace(course.clave, &course);
    }
    std::vector<LevelChange> changes;
    for (const SnapshotCourse& course : after.courses) {
        const auto was = old.find(course.clave);
        if (course.clave.empty() || was == old.end()) {
            continue;
        }
        if (levelAndGrade(*was->second) != levelAndGrade(course)) {
            changes.push_back({utf8(course.clave), utf8(course.estud),
                               utf8(levelAndGrade(*was->second)), utf8(levelAndGrade(course))});
        }
    }
    return changes;
}

// The offers of one set by unit key: the Séneca keys of the subjects offered, each as often as
// it is offered. A unit is found by the abbreviation that ASIGT gives it.
struct OffersOfSet {
    std::map<std::string, std::multiset<std::string>> byUnit;
    std::map<std::string, std::string> unitNames;     // unit key → abbreviation
    std::map<std::string, std::string> subjectNames;  // subject key → name
};

OffersOfSet offersOf(const WorkingSetSnapshot& set) {
    OffersOfSet offers;
    std::map<std::string, std::string> unitKeys;
    for (const SnapshotUnit& unit : set.units) {
        const std::string key =
            unit.clave.empty() ? std::string(1, kWithoutKey) + unit.abrev : unit.clave;
        unitKeys.try_emplace(text::AllTrim(unit.abrev), key);
        offers.unitNames.try_emplace(key, unit.abrev);
    }
    for (const KeyedName& subject : set.subjects) {
        offers.subjectNames.try_emplace(subject.key, subject.name);
    }
    for (const SnapshotOffer& offer : set.offers) {
        const auto unit = unitKeys.find(text::AllTrim(offer.cGrup));
        const std::string key =
            unit != unitKeys.end() ? unit->second : std::string(1, kWithoutKey) + offer.cGrup;
        offers.unitNames.try_emplace(key, offer.cGrup);
        const std::string subject =
            offer.clave.empty() ? std::string(1, kWithoutKey) + offer.cAsig : offer.clave;
        offers.byUnit[key].insert(subject);
        if (offer.clave.empty()) {
            offers.subjectNames.try_emplace(subject, offer.cAsig);
        }
    }
    return offers;
}

std::vector<std::string> namedSubjects(const std::multiset<std::string>& subjects,
                                       const OffersOfSet& set) {
    std::vector<std::string> names;
    for (const std::string& subject : subjects) {
        const auto name = set.subjectNames.find(subject);
        names.push_back(name != set.subjectNames.end() ? utf8(name->second) : keyShown(subject));
    }
    return names;
}

std::vector<UnitOfferChanges> offerChanges(const OffersOfSet& old, const OffersOfSet& now) {
    std::set<std::string> units;
    for (const auto& [unit, subjects] : old.byUnit) {
        units.insert(unit);
    }
    for (const auto& [unit, subjects] : now.byUnit) {
        units.insert(unit);
    }
    std::vector<UnitOfferChanges> changes;
    for (const std::string& unit : units) {
        const auto& was =
            old.byUnit.contains(unit) ? old.byUnit.at(unit) : std::multiset<std::string>{};
        const auto& is =
            now.byUnit.contains(unit) ? now.byUnit.at(unit) : std::multiset<std::string>{};
        std::multiset<std::string> added;
        std::multiset<std::string> removed;
        std::set_difference(is.begin(), is.end(), was.begin(), was.end(),
                            std::inserter(added, added.end()));
        std::set_difference(was.begin(), was.end(), is.begin(), is.end(),
                            std::inserter(removed, removed.end()));
        if (added.empty() && removed.empty()) {
            continue;
        }
        const std::string name =
            now.unitNames.contains(unit) ? now.unitNames.at(unit) : old.unitNames.at(unit);
        changes.push_back({utf8(name), namedSubjects(added, now), namedSubjects(removed, old)});
    }
    return changes;
}

// "JGP (Juan García Pérez)": an abbreviation with the name the table gives it.
std::string withName(const std::string& code, const std::map<std::string, std::string>& names) {
    const std::string trimmed = text::AllTrim(code);
    if (trimmed.empty()) {
        return "";
    }
    const auto name = names.find(code);
    return utf8(trimmed) + (name == names.end() ? "" : " (" + utf8(name->second) + ")");
}

// The teachers and rooms assigned in Tempario to the offers of the replaced tables that no offer
// of the new ones carries any more, matched by the unit's and subject's Séneca keys and by the
// teacher and room; each unit named as it was.
std::vector<LostAssignment> lostAssignments(const WorkingSetSnapshot& before,
                                            const OffersOfSet& old,
                                            const WorkingSetSnapshot& after) {
    using Assignment = std::tuple<std::string, std::string, std::string, std::string>;
    const SnapshotNames unitsBefore(before);
    const SnapshotNames unitsAfter(after);
    const auto assignment = [](const SnapshotOffer& offer, const SnapshotNames& units) {
        return Assignment{units.unitIdentity(offer.cGrup),
                          text::AllTrim(offer.clave).empty()
                              ? std::string(1, kWithoutKey) + text::AllTrim(offer.cAsig)
                              : text::AllTrim(offer.clave),
                          text::AllTrim(offer.cProf), text::AllTrim(offer.cAula)};
    };
    std::multiset<Assignment> kept;
    for (const SnapshotOffer& offer : after.offers) {
        kept.insert(assignment(offer, unitsAfter));
    }
    std::vector<LostAssignment> lost;
    for (const SnapshotOffer& offer : before.offers) {
        if (text::AllTrim(offer.cProf).empty() && text::AllTrim(offer.cAula).empty()) {
            continue;
        }
        if (const auto same = kept.find(assignment(offer, unitsBefore)); same != kept.end()) {
            kept.erase(same);
            continue;
        }
        const auto subject = old.subjectNames.find(offer.clave);
        lost.push_back(
            {unitsBefore.unitDescribed(offer.cGrup),
             subject != old.subjectNames.end() ? utf8(subject->second) : utf8(offer.cAsig),
             withName(offer.cProf, before.teacherNames), withName(offer.cAula, before.roomNames)});
    }
    return lost;
}

// The things of each kind the review follows by name, as `set` holds them.
std::vector<std::pair<ThingKind, std::vector<KeyedName>>> namedThings(const WorkingSetSnapshot& set,
                                                                      const FrameNames& frames) {
    return {
        {ThingKind::Teacher, set.teachers},
        {ThingKind::Unit, unitsNamed(set.units)},
        {ThingKind::Course, coursesNamed(set.courses)},
        {ThingKind::Subject, subjectsNamed(set)},
        {ThingKind::Activity, set.activities},
        {ThingKind::Room, set.rooms},
        {ThingKind::Slot, slotsByFrame(set.slots, frames)},
    };
}

ExportChanges changesBetween(const WorkingSetSnapshot& before, const WorkingSetSnapshot& after,
                             const std::optional<WorkingSetSnapshot>& asExported,
                             const FrameNames& frames) {
    const auto was = namedThings(before, frames);
    const auto now = namedThings(after, frames);
    const auto exported =
        asExported ? namedThings(*asExported, frames) : decltype(namedThings(after, frames)){};
    ExportChanges changes;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const ThingKind kind = now[i].first;
        ThingChanges thing =
            compare(kind, identified(was[i].second), identified(now[i].second),
                    asExported ? std::optional(identified(exported[i].second)) : std::nullopt);
        if (!thing.added.empty() || !thing.removed.empty() || !thing.renamed.empty() ||
            !thing.typedByHandGone.empty()) {
            changes.things.push_back(std::move(thing));
        }
    }
    changes.levels = levelChanges(before, after);
    const OffersOfSet old = offersOf(before);
    changes.offers = offerChanges(old, offersOf(after));
    changes.assignments = lostAssignments(before, old, after);
    changes.fields = changedFields(before, after, asExported);
    return changes;
}

// ---------------------------------------------------------------------------------------------
// What Tempario received.

ReceivedSet receivedSet(const WorkingSetSnapshot& after, const FrameNames& frames) {
    ReceivedSet received;
    received.academicYear = seneca::academicYearText(after.cursoAnno);
    std::map<std::string, std::vector<std::string>> unitsOfCourse;
    std::map<std::string, int> offersOfUnit;
    for (const SnapshotOffer& offer : after.offers) {
        ++offersOfUnit[text::AllTrim(offer.cGrup)];
    }
    for (const SnapshotUnit& unit : after.units) {
        unitsOfCourse[unit.claveCurso].push_back(utf8(unit.abrev));
        received.units.push_back({utf8(unit.abrev), offersOfUnit[text::AllTrim(unit.abrev)]});
    }
    for (const SnapshotCourse& course : after.courses) {
        received.courses.push_back({utf8(course.clave), utf8(course.estud), utf8(course.nivel),
                                    utf8(course.curso), unitsOfCourse[course.clave]});
    }
    received.subjects = static_cast<int>(after.subjectsInTempario.size());
    received.activities = static_cast<int>(after.activities.size());
    received.teachers = static_cast<int>(after.teachers.size());
    received.rooms = static_cast<int>(after.rooms.size());
    std::set<std::string> slotsSeen;  // a slot once, whatever the days it is on
    for (const SnapshotSlot& slot : after.slots) {
        const auto frame =
            std::find_if(received.frames.begin(), received.frames.end(),
                         [&](const ReceivedFrame& f) { return f.code == utf8(slot.marcoXml); });
        const bool first =
            slotsSeen
                .insert(text::AllTrim(slot.marcoXml) + kFrameAndKey + text::AllTrim(slot.codDiHo))
                .second;
        if (frame == received.frames.end()) {
            received.frames.push_back(
                {utf8(slot.marcoXml), utf8(frameName(frames, slot.marcoXml)), 1});
        } else if (first) {
            ++frame->slots;
        }
    }
    for (const char* table : {tempario::kPeriodos, tempario::kCursost, tempario::kAsignomt,
                              tempario::kAsignomt2, tempario::kProft, tempario::kAulat,
                              tempario::kGrupost, tempario::kAsigt, tempario::kDiashorast}) {
        const auto rows = after.rows.find(table);
        received.tables.emplace_back(table, rows == after.rows.end() ? 0 : rows->second);
    }
    return received;
}

}  // namespace

int ExportChanges::changedOffers() const {
    int count = 0;
    for (const UnitOfferChanges& unit : offers) {
        count += static_cast<int>(unit.added.size() + unit.removed.size());
    }
    return count;
}

std::vector<ExportWarning> subjectsOfferedNowhere(const WorkingSetSnapshot& after) {
    std::set<std::string> offered;
    for (const SnapshotOffer& offer : after.offers) {
        offered.insert(text::AllTrim(offer.cAsig));
    }
    std::vector<ExportWarning> warnings;
    for (const KeyedName& subject : after.subjectsInTempario) {
        if (!offered.contains(text::AllTrim(subject.key))) {
            warnings.push_back({WarningCause::SubjectOfferedNowhere,
                                "La materia «" + utf8(subject.name) + "» (código " +
                                    utf8(subject.key) + ") no se ofrece a ninguna unidad."});
        }
    }
    return warnings;
}

ExportReview reviewExport(const WorkingSetSnapshot& after,
                          const std::optional<WorkingSetSnapshot>& before,
                          const std::optional<WorkingSetSnapshot>& asExported,
                          const FrameNames& frameNames,
                          const std::vector<ExportWarning>& warnings) {
    ExportReview review;
    review.received = receivedSet(after, frameNames);
    if (before) {
        review.changes = changesBetween(*before, after, asExported, frameNames);
    }
    review.warnings = groupedWarnings(warnings);
    return review;
}

}  // namespace quimbo::exporting
