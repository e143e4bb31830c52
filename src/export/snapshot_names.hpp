#pragma once

// How the export's review tells apart and names the units and subjects of one working set as
// its tables had them: a unit by its Séneca key (or abbreviation, for one typed in Tempario),
// a subject by the Séneca key of its offers, each with the words the page shows.

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "export/working_set_snapshot.hpp"

namespace quimbo::exporting {

// Who a row is: its Séneca key, trimmed, or, for a row typed in Tempario without one, its name.
struct KeyOrName {
    bool typedInTempario = false;  // `value` is the row's name
    std::string value;
    auto operator<=>(const KeyOrName&) const = default;
};

KeyOrName identityOf(const std::string& key, const std::string& name);

// A Windows-1252 text trimmed and in UTF-8, as the page shows it.
std::string shownText(const std::string& cp1252);

// "Lengua (clave 400000)": a name with its Séneca key, or alone when it has none (UTF-8).
std::string withKey(const std::string& name, const std::string& key);

class SnapshotNames {
  public:
    explicit SnapshotNames(const WorkingSetSnapshot& set);

    // The unit of an abbreviation by its Séneca key, or its abbreviation for one typed in Tempario.
    KeyOrName unitIdentity(const std::string& abbreviation) const;
    // "ESO1C (clave 700002, 1º ESO)": the unit with its key and course as they were.
    std::string unitDescribed(const std::string& abbreviation) const;
    // The Séneca key of the subject or activity of a Tempario code: a subject's first offer's
    // MATERIA, an activity's CODTAREA; empty for one typed in Tempario.
    std::string subjectKey(const std::string& code) const;
    // "Lengua (clave 400000)": the subject or activity of a Tempario code, the code alone when
    // ASIGNOMT lacks it.
    std::string subjectDescribed(const std::string& code) const;

  private:
    struct Unit {
        std::string key;
        std::string course;
    };
    struct Subject {
        std::string key;
        std::string name;
    };
    std::map<std::string, Unit> units_;  // by trimmed abbreviation
    // The unit last asked for by its abbreviation as stored: a table's rows of one unit follow
    // each other.
    mutable std::optional<std::pair<std::string, KeyOrName>> lastUnit_;
    std::map<std::string, Subject> subjects_;  // by trimmed code
};

}  // namespace quimbo::exporting
