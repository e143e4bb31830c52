// What changed between the tables an export replaced and the ones it wrote, in divisions: the
// identity by which a row of each is the same thing; the things that came, went or changed their
// name; courses' levels and grades; the offers of each unit; the assignments that the new offers
// no longer carry; and all of it put together.

#include "export/export_changes.hpp"

#include "export/field_changes.hpp"
#include "export/snapshot_names.hpp"

#include <algorithm>
#include <compare>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/side_by_side.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

namespace {

// ---- The identity of a row ----------------------------------------------------------------------

// What makes a row of the replaced tables and one of the new tables the same thing: its Séneca
// key (a slot's within its frame), or its name for a row typed in Tempario without a key. A key
// met again in one table counts apart, so that two rows of one key both count.
struct Identity {
    bool withoutKey = false;  // typed in Tempario: `key` holds the row's name
    std::string frame;        // a slot's frame; empty for every other thing
    std::string key;
    int count = 1;  // 2 for the second row of the same key, and so on

    static Identity keyed(const std::string& senecaKey) { return {false, "", senecaKey, 1}; }
    static Identity typedByHand(const std::string& name) { return {true, "", name, 1}; }
    static Identity of(const std::string& senecaKey, const std::string& name) {
        return senecaKey.empty() ? typedByHand(name) : keyed(senecaKey);
    }
    static Identity ofSlot(const std::string& frameCode, const std::string& slotKey) {
        return {false, frameCode, slotKey, 1};
    }

    // The key as the page shows it: nothing for a row typed in Tempario, a slot's key without
    // its frame.
    std::string shown() const { return withoutKey ? "" : shownText(key); }

    bool operator==(const Identity&) const = default;
    // Rows typed in Tempario first, then by frame and key; a key met again after its first row,
    // in the order of its count's digits (10 before 2), as the page has always listed them.
    std::strong_ordering operator<=>(const Identity& other) const {
        if (const auto order = other.withoutKey <=> withoutKey; order != 0) {
            return order;
        }
        if (const auto order = frame <=> other.frame; order != 0) {
            return order;
        }
        if (const auto order = key <=> other.key; order != 0) {
            return order;
        }
        return std::to_string(count) <=> std::to_string(other.count);
    }
};

// ---- Things that came, went or changed their name -----------------------------------------------

struct IdentifiedName {
    Identity identity;
    std::string name;
};

std::vector<IdentifiedName> byKey(const std::vector<KeyedName>& rows) {
    std::vector<IdentifiedName> named;
    for (const KeyedName& row : rows) {
        named.push_back({Identity::of(row.key, row.name), row.name});
    }
    return named;
}

// The things of one table by identity, a key met again counted apart.
using Identified = std::map<Identity, std::string>;

Identified identified(const std::vector<IdentifiedName>& rows) {
    Identified things;
    std::map<Identity, int> seen;
    for (const IdentifiedName& row : rows) {
        Identity identity = row.identity;
        identity.count = ++seen[row.identity];
        things.emplace(identity, row.name);
    }
    return things;
}

// `exported`: the same things as the last export wrote them, when known.
ThingChanges compare(ThingKind kind, const Identified& before, const Identified& after,
                     const std::optional<Identified>& exported) {
    ThingChanges changes{kind, {}, {}, {}, {}};
    for (const auto& [identity, name] : after) {
        const auto old = before.find(identity);
        if (old == before.end()) {
            changes.added.push_back({identity.shown(), shownText(name)});
        } else if (text::AllTrim(old->second) != text::AllTrim(name)) {
            const auto written = exported ? exported->find(identity) : Identified::const_iterator{};
            const bool typed = exported && written != exported->end() &&
                               text::AllTrim(written->second) != text::AllTrim(old->second);
            changes.renamed.push_back(
                {identity.shown(), shownText(old->second), shownText(name), typed});
        }
    }
    for (const auto& [identity, name] : before) {
        if (after.contains(identity)) {
            continue;
        }
        auto& gone = identity.withoutKey ? changes.typedByHandGone : changes.removed;
        gone.push_back({identity.shown(), shownText(name)});
    }
    return changes;
}

// A slot of one frame, whatever the day: "Mañana: 1ª (08:00–09:00)", known by frame and CODDIHO.
std::vector<IdentifiedName> slotsByFrame(const std::vector<SnapshotSlot>& slots,
                                         const FrameNames& names) {
    std::vector<IdentifiedName> rows;
    std::set<Identity> seen;
    for (const SnapshotSlot& slot : slots) {
        const Identity identity =
            Identity::ofSlot(text::AllTrim(slot.marcoXml), text::AllTrim(slot.codDiHo));
        if (!seen.insert(identity).second) {
            continue;
        }
        rows.push_back({identity, frameName(names, slot.marcoXml) + ": " +
                                      text::AllTrim(slot.textoHor) + " (" + slot.horaDesde +
                                      "\x96" + slot.horaHasta + ")"});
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
        for (const TextRow& row : offers->second->rows()) {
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

// ---- Courses' levels and grades -----------------------------------------------------------------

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
            changes.push_back({shownText(course.clave), shownText(course.estud),
                               shownText(levelAndGrade(*was->second)),
                               shownText(levelAndGrade(course))});
        }
    }
    return changes;
}

// ---- The offers of each unit --------------------------------------------------------------------

// The subjects of one unit, each as often as it is offered, in order: a sorted vector holds a
// school's many thousands of offers in less room than a multiset of them.
using OfferedSubjects = std::vector<Identity>;

// The offers of one set by unit: the subjects offered, each as often as it is offered. A unit is
// found by the abbreviation that ASIGT gives it.
struct OffersOfSet {
    std::map<Identity, OfferedSubjects> byUnit;
    std::map<Identity, std::string> unitNames;     // unit → abbreviation
    std::map<Identity, std::string> subjectNames;  // subject → name
};

OffersOfSet offersOf(const WorkingSetSnapshot& set) {
    OffersOfSet offers;
    std::map<std::string, Identity> unitKeys;
    for (const SnapshotUnit& unit : set.units) {
        const Identity identity = Identity::of(unit.clave, unit.abrev);
        unitKeys.try_emplace(text::AllTrim(unit.abrev), identity);
        offers.unitNames.try_emplace(identity, unit.abrev);
    }
    for (const KeyedName& subject : set.subjects) {
        offers.subjectNames.try_emplace(Identity::keyed(subject.key), subject.name);
    }
    for (const SnapshotOffer& offer : set.offers) {
        const auto unit = unitKeys.find(text::AllTrim(offer.cGrup));
        const Identity identity =
            unit != unitKeys.end() ? unit->second : Identity::typedByHand(offer.cGrup);
        offers.unitNames.try_emplace(identity, offer.cGrup);
        const Identity subject = Identity::of(offer.clave, offer.cAsig);
        offers.byUnit[identity].push_back(subject);
        if (offer.clave.empty()) {
            offers.subjectNames.try_emplace(subject, offer.cAsig);
        }
    }
    for (auto& [unit, subjects] : offers.byUnit) {
        std::sort(subjects.begin(), subjects.end());
    }
    return offers;
}

std::vector<std::string> namedSubjects(const OfferedSubjects& subjects, const OffersOfSet& set) {
    std::vector<std::string> names;
    for (const Identity& subject : subjects) {
        const auto name = set.subjectNames.find(subject);
        names.push_back(name != set.subjectNames.end() ? shownText(name->second) : subject.shown());
    }
    return names;
}

std::vector<UnitOfferChanges> offerChanges(const OffersOfSet& old, const OffersOfSet& now) {
    std::set<Identity> units;
    for (const auto& [unit, subjects] : old.byUnit) {
        units.insert(unit);
    }
    for (const auto& [unit, subjects] : now.byUnit) {
        units.insert(unit);
    }
    const OfferedSubjects none;
    const auto offeredIn = [&](const OffersOfSet& set, const Identity& unit) -> const auto& {
        const auto found = set.byUnit.find(unit);
        return found != set.byUnit.end() ? found->second : none;
    };
    std::vector<UnitOfferChanges> changes;
    for (const Identity& unit : units) {
        const OfferedSubjects& was = offeredIn(old, unit);
        const OfferedSubjects& is = offeredIn(now, unit);
        OfferedSubjects added;
        OfferedSubjects removed;
        std::set_difference(is.begin(), is.end(), was.begin(), was.end(),
                            std::back_inserter(added));
        std::set_difference(was.begin(), was.end(), is.begin(), is.end(),
                            std::back_inserter(removed));
        if (added.empty() && removed.empty()) {
            continue;
        }
        const std::string name =
            now.unitNames.contains(unit) ? now.unitNames.at(unit) : old.unitNames.at(unit);
        changes.push_back(
            {shownText(name), namedSubjects(added, now), namedSubjects(removed, old)});
    }
    return changes;
}

// ---- Assignments the new offers no longer carry -------------------------------------------------

// "JGP (Juan García Pérez)": an abbreviation with the name the table gives it.
std::string withName(const std::string& code, const std::map<std::string, std::string>& names) {
    const std::string trimmed = text::AllTrim(code);
    if (trimmed.empty()) {
        return "";
    }
    const auto name = names.find(code);
    return shownText(trimmed) + (name == names.end() ? "" : " (" + shownText(name->second) + ")");
}

// A teacher and room given to the subject of a unit; the unit as SnapshotNames knows it.
struct Assignment {
    KeyOrName unit;
    Identity subject;
    std::string teacher;
    std::string room;
    auto operator<=>(const Assignment&) const = default;
};

// The teachers and rooms assigned in Tempario to the offers of the replaced tables that no offer
// of the new ones carries any more, matched by the unit's and subject's Séneca keys and by the
// teacher and room; each unit named as it was.
std::vector<LostAssignment> lostAssignments(const WorkingSetSnapshot& before,
                                            const OffersOfSet& old,
                                            const WorkingSetSnapshot& after) {
    const SnapshotNames unitsBefore(before);
    const SnapshotNames unitsAfter(after);
    const auto assignment = [](const SnapshotOffer& offer, const SnapshotNames& units) {
        return Assignment{units.unitIdentity(offer.cGrup),
                          Identity::of(text::AllTrim(offer.clave), text::AllTrim(offer.cAsig)),
                          text::AllTrim(offer.cProf), text::AllTrim(offer.cAula)};
    };
    // Only an offer with a teacher or a room can carry an assignment: the others, most of a set
    // rebuilt from Séneca, are never looked for, and are not kept.
    const auto assigned = [](const SnapshotOffer& offer) {
        return !text::AllTrim(offer.cProf).empty() || !text::AllTrim(offer.cAula).empty();
    };
    std::multiset<Assignment> kept;
    for (const SnapshotOffer& offer : after.offers) {
        if (assigned(offer)) {
            kept.insert(assignment(offer, unitsAfter));
        }
    }
    std::vector<LostAssignment> lost;
    for (const SnapshotOffer& offer : before.offers) {
        if (!assigned(offer)) {
            continue;
        }
        if (const auto same = kept.find(assignment(offer, unitsBefore)); same != kept.end()) {
            kept.erase(same);
            continue;
        }
        const auto subject = old.subjectNames.find(Identity::keyed(offer.clave));
        lost.push_back({unitsBefore.unitDescribed(offer.cGrup),
                        subject != old.subjectNames.end() ? shownText(subject->second)
                                                          : shownText(offer.cAsig),
                        withName(offer.cProf, before.teacherNames),
                        withName(offer.cAula, before.roomNames)});
    }
    return lost;
}

}  // namespace

// ---- All of it put together ---------------------------------------------------------------------

std::string frameName(const FrameNames& names, const std::string& code) {
    const auto name = names.find(text::AllTrim(code));
    return name != names.end() && !name->second.empty() ? name->second : code;
}

int ExportChanges::changedOffers() const {
    int count = 0;
    for (const UnitOfferChanges& unit : offers) {
        count += static_cast<int>(unit.added.size() + unit.removed.size());
    }
    return count;
}

namespace {

// The things of each kind the review follows by name, as `set` holds them, each with the tables
// it is read from.
struct NamedKind {
    ThingKind kind;
    std::vector<const char*> tables;
    std::vector<IdentifiedName> (*named)(const WorkingSetSnapshot& set, const FrameNames& frames);
};

const std::vector<NamedKind>& namedKinds() {
    using namespace tempario;
    using Set = WorkingSetSnapshot;
    static const std::vector<NamedKind> kinds = {
        {ThingKind::Teacher,
         {kProft},
         [](const Set& set, const FrameNames&) { return byKey(set.teachers); }},
        {ThingKind::Unit,
         {kGrupost},
         [](const Set& set, const FrameNames&) { return byKey(unitsNamed(set.units)); }},
        {ThingKind::Course,
         {kCursost},
         [](const Set& set, const FrameNames&) { return byKey(coursesNamed(set.courses)); }},
        {ThingKind::Subject,
         {kAsignomt, kAsignomt2},
         [](const Set& set, const FrameNames&) { return byKey(subjectsNamed(set)); }},
        {ThingKind::Activity,
         {kAsignomt},
         [](const Set& set, const FrameNames&) { return byKey(set.activities); }},
        {ThingKind::Room,
         {kAulat},
         [](const Set& set, const FrameNames&) { return byKey(set.rooms); }},
        {ThingKind::Slot,
         {kDiashorast},
         [](const Set& set, const FrameNames& frames) {
             return slotsByFrame(set.timeSlots, frames);
         }},
    };
    return kinds;
}

bool anyChange(const ThingChanges& thing) {
    return !thing.added.empty() || !thing.removed.empty() || !thing.renamed.empty() ||
           !thing.typedByHandGone.empty();
}

}  // namespace

// What is read of tables whose bytes did not change is not compared: it would find nothing. The
// fields, compared row by row, take about as long as all the rest, and are compared beside it.
ExportChanges changesBetween(const WorkingSetSnapshot& before, const WorkingSetSnapshot& after,
                             const WorkingSetSnapshot* asExported, const FrameNames& frames) {
    using namespace tempario;
    ExportChanges changes;
    const auto theRest = [&] {
        for (const NamedKind& named : namedKinds()) {
            if (before.sameTables(after, named.tables)) {
                continue;
            }
            ThingChanges thing =
                compare(named.kind, identified(named.named(before, frames)),
                        identified(named.named(after, frames)),
                        asExported ? std::optional(identified(named.named(*asExported, frames)))
                                   : std::nullopt);
            if (anyChange(thing)) {
                changes.things.push_back(std::move(thing));
            }
        }
        if (!before.sameTables(after, {kCursost})) {
            changes.levels = levelChanges(before, after);
        }
        if (!before.sameTables(after, {kGrupost, kAsignomt2, kAsigt})) {
            const OffersOfSet old = offersOf(before);
            changes.offers = offerChanges(old, offersOf(after));
            if (!before.sameTables(after, {kGrupost, kAsigt})) {
                changes.assignments = lostAssignments(before, old, after);
            }
        }
    };
    const auto fields = [&] { changes.fields = changedFields(before, after, asExported); };
    if (before.sameTables(after)) {
        return changes;  // nothing to compare: no thread to start
    }
    platform::runEachSideBySide({theRest, fields});
    return changes;
}

}  // namespace quimbo::exporting
