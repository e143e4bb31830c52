/*
 * Builds lookups from a snapshot of one working set so the review can identify and describe its
 * units and subjects. Units are looked up by trimmed abbreviation, with their Séneca key and the
 * course study they belong to. Subjects and activities are looked up by trimmed code, with their
 * Séneca key and name. Every query trims what it is given, and unitIdentity also remembers its
 * last answer.
 */
#include "export/snapshot_names.hpp"

#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::exporting {

KeyOrName identityOf(const std::string& key, const std::string& name) {
    std::string trimmed = text::AllTrim(key);
    // A blank key makes the row known by its trimmed name and flags it as typed in Tempario, so
    // such rows compare only by name.
    if (trimmed.empty()) {
        return {true, text::AllTrim(name)};
    }
    return {false, std::move(trimmed)};
}

std::string shownText(const std::string& cp1252) {
    return text::cp1252ToUtf8(text::AllTrim(cp1252));
}

std::string withKey(const std::string& name, const std::string& key) {
    const std::string shownKey = shownText(key);
    return shownText(name) + (shownKey.empty() ? "" : " (clave " + shownKey + ")");
}

SnapshotNames::SnapshotNames(const WorkingSetSnapshot& set) {
    std::map<std::string, std::string> courses;
    for (const SnapshotCourse& course : set.courses) {
        // When keys repeat, the first course, unit, offer or subject seen is kept.
        courses.try_emplace(course.clave, course.estud);
    }
    for (const SnapshotUnit& unit : set.units) {
        const auto course = courses.find(unit.claveCurso);
        units_.try_emplace(text::AllTrim(unit.abrev),
                           Unit{unit.clave, course == courses.end() ? "" : course->second});
    }
    std::map<std::string, std::string> keys;
    if (const auto offers = set.tables.find(tempario::kAsignomt2); offers != set.tables.end()) {
        for (const TextRow& row : offers->second->rows()) {
            // A subject's key is the MATERIA of the first offer row holding its code.
            keys.try_emplace(text::AllTrim(row["COD"]), text::AllTrim(row["MATERIA"]));
        }
    }
    if (const auto rows = set.tables.find(tempario::kAsignomt); rows != set.tables.end()) {
        for (const TextRow& row : rows->second->rows()) {
            const std::string code = text::AllTrim(row["COD"]);
            const bool activity = readsTrue(row["ESTAREA"]);
            const auto key = keys.find(code);
            // An activity keeps its CODTAREA untrimmed. A subject gets its first offer's trimmed
            // MATERIA, or an empty key when it has no offer.
            subjects_.try_emplace(code, Subject{activity            ? row["CODTAREA"]
                                                : key == keys.end() ? std::string()
                                                                    : key->second,
                                                row["NOMBRE"]});
        }
    }
}

KeyOrName SnapshotNames::unitIdentity(const std::string& abbreviation) const {
    // The cache compares the abbreviation as passed, untrimmed, so a run of rows of one unit costs
    // a single lookup.
    if (!lastUnit_ || lastUnit_->first != abbreviation) {
        const auto unit = units_.find(text::AllTrim(abbreviation));
        lastUnit_.emplace(
            abbreviation,
            identityOf(unit == units_.end() ? std::string() : unit->second.key, abbreviation));
    }
    return lastUnit_->second;
}

std::string SnapshotNames::unitDescribed(const std::string& abbreviation) const {
    const auto unit = units_.find(text::AllTrim(abbreviation));
    const std::string text = shownText(abbreviation);
    // A unit that is missing, or has no key, is shown as its abbreviation alone.
    if (unit == units_.end() || unit->second.key.empty()) {
        return text;
    }
    return text + " (clave " + shownText(unit->second.key) +
           (unit->second.course.empty() ? "" : ", " + shownText(unit->second.course)) + ")";
}

std::string SnapshotNames::subjectKey(const std::string& code) const {
    const auto subject = subjects_.find(text::AllTrim(code));
    return subject == subjects_.end() ? std::string() : subject->second.key;
}

std::string SnapshotNames::subjectDescribed(const std::string& code) const {
    const auto subject = subjects_.find(text::AllTrim(code));
    // An unknown code is shown trimmed and in UTF-8.
    if (subject == subjects_.end()) {
        return shownText(code);
    }
    return withKey(subject->second.name, subject->second.key);
}

}  // namespace quimbo::exporting
