/*
 * Compares two folders of Tempario working tables, read as text rows, and lists the codes that now
 * stand for other Séneca keys. For each kind, a map is built in each folder from code to the set
 * of keys that code stands for. addMoved then walks the newer map and reports each code found in
 * both maps whose key sets share no key. Subjects take their keys from their offers in ASIGNOMT2,
 * and activities are the ASIGNOMT rows marked ESTAREA.
 */
#include "export/moved_codes.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "export/text_rows.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::exporting {

namespace {

// Each code of a table with the Séneca keys it stands for (a subject has one per offer).
using KeysByCode = std::map<std::string, std::set<std::string>>;

KeysByCode keysByCode(const TextRows& rows, const std::string& codeField,
                      const std::string& keyField) {
    KeysByCode keys;
    for (const TextRow& row : rows) {
        // Rows that share a code merge their keys into one set: two ASIGNOMT2 rows with COD "LEN"
        // and MATERIA 1 and 2 give LEN → {1, 2}.
        keys[row[codeField]].insert(row[keyField]);
    }
    return keys;
}

bool isActivity(const TextRow& row) {
    return readsTrue(row["ESTAREA"]);
}

// A subject of ASIGNOMT, by its code, with the Séneca keys of its offers in ASIGNOMT2; a subject
// typed in Tempario stands for no key.
KeysByCode subjectKeys(const std::filesystem::path& folder) {
    const KeysByCode offers =
        keysByCode(readTextRows(folder, tempario::kAsignomt2), "COD", "MATERIA");
    KeysByCode keys;
    for (const TextRow& row : readTextRows(folder, tempario::kAsignomt)) {
        if (!isActivity(row)) {
            const auto found = offers.find(row["COD"]);
            // A subject with no offer gets the set holding only the empty string. Two such
            // subjects share that key, so they never count as moved against each other. A subject
            // that gains or loses its offers does count as moved.
            keys[row["COD"]] = found == offers.end() ? std::set<std::string>{""} : found->second;
        }
    }
    return keys;
}

KeysByCode activityKeys(const std::filesystem::path& folder) {
    TextRows activities = readTextRows(folder, tempario::kAsignomt);
    std::erase_if(activities, [](const TextRow& row) { return !isActivity(row); });
    return keysByCode(activities, "COD", "CODTAREA");
}

std::string joined(const std::set<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        // The set yields its keys sorted, so the text reads the same whatever the rows' order,
        // e.g. "1, 2".
        text += (text.empty() ? "" : ", ") + key;
    }
    return text;
}

bool sharesAKey(const std::set<std::string>& a, const std::set<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& key) { return b.contains(key); });
}

void addMoved(std::vector<MovedCode>& moved, const char* thing, const KeysByCode& before,
              const KeysByCode& now) {
    for (const auto& [code, keys] : now) {
        const auto was = before.find(code);
        // An empty code is skipped. A code only in `now` finds no earlier entry. A code only in
        // `before` is never visited, because the loop walks `now`. Within each kind the output
        // follows the map's code order.
        if (!code.empty() && was != before.end() && !sharesAKey(was->second, keys)) {
            moved.push_back({thing, code, joined(was->second), joined(keys)});
        }
    }
}

}  // namespace

std::vector<MovedCode> movedCodes(const std::filesystem::path& before,
                                  const std::filesystem::path& now) {
    const auto keysOf = [](const std::filesystem::path& folder, const char* table,
                           const char* keyField) {
        // Teachers, units and rooms are matched by ABREV with their one key field. The order of
        // the calls below fixes the order of the result.
        return keysByCode(readTextRows(folder, table), "ABREV", keyField);
    };
    std::vector<MovedCode> moved;
    addMoved(moved, "el profesor", keysOf(before, tempario::kProft, "X_EMPLEADO"),
             keysOf(now, tempario::kProft, "X_EMPLEADO"));
    addMoved(moved, "la unidad", keysOf(before, tempario::kGrupost, "CLAVE"),
             keysOf(now, tempario::kGrupost, "CLAVE"));
    addMoved(moved, "la materia", subjectKeys(before), subjectKeys(now));
    addMoved(moved, "la actividad", activityKeys(before), activityKeys(now));
    addMoved(moved, "el aula", keysOf(before, tempario::kAulat, "DEPCENTRO"),
             keysOf(now, tempario::kAulat, "DEPCENTRO"));
    return moved;
}

}  // namespace quimbo::exporting
