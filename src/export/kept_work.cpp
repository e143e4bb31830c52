// The work done in Tempario kept when an export rebuilds the tables, in divisions: the tables
// read and written; codes kept by Séneca key, with what only Tempario holds; teachers, rooms, units
// and subjects kept; and the work kept as a whole, the lessons carried over with it.

#include "export/kept_work.hpp"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "export/kept_lessons.hpp"
#include "export/newcomer_codes.hpp"
#include "export/text_rows.hpp"
#include "tempario/working_tables.hpp"
#include "text/case_folding.hpp"

namespace quimbo::exporting {

namespace {

// ---- The tables read and written ----------------------------------------------------------------

// The tables an export keeping the work reads and rewrites.
struct Tables {
    TextRows cursost;
    TextRows asignomt;
    TextRows asignomt2;
    TextRows proft;
    TextRows aulat;
    TextRows grupost;
    TextRows asigt;
};

Tables readTables(const std::filesystem::path& folder) {
    return {readTextRows(folder, tempario::kCursost),   readTextRows(folder, tempario::kAsignomt),
            readTextRows(folder, tempario::kAsignomt2), readTextRows(folder, tempario::kProft),
            readTextRows(folder, tempario::kAulat),     readTextRows(folder, tempario::kGrupost),
            readTextRows(folder, tempario::kAsigt)};
}

void writeTables(const std::filesystem::path& folder, const Tables& tables) {
    writeTextRows(folder, tempario::kCursost, tempario::cursostFields(), tables.cursost);
    writeTextRows(folder, tempario::kAsignomt, tempario::asignomtFields(), tables.asignomt);
    writeTextRows(folder, tempario::kAsignomt2, tempario::asignomt2Fields(), tables.asignomt2);
    writeTextRows(folder, tempario::kProft, tempario::proftFields(), tables.proft);
    writeTextRows(folder, tempario::kAulat, tempario::aulatFields(), tables.aulat);
    writeTextRows(folder, tempario::kGrupost, tempario::grupostFields(), tables.grupost);
    writeTextRows(folder, tempario::kAsigt, tempario::asigtFields(), tables.asigt);
}

LessonTables lessonTables(const Tables& tables) {
    return {tables.asignomt, tables.proft, tables.aulat, tables.grupost, tables.asigt};
}

bool isActivity(const TextRow& row) {
    return readsTrue(row["ESTAREA"]);
}

// ---- Codes kept by Séneca key, and what only Tempario holds -------------------------------------

// The codes that the rows in place hold, by their Séneca key, each key's in table order (a key
// twice in Séneca gives two rows and two codes); rows without a key hold theirs too.
class CodesInPlace {
  public:
    explicit CodesInPlace(bool ignoringCase) : ignoringCase_(ignoringCase) {}
    void add(const std::string& key, const std::string& code) {
        held_.insert(folded(code));
        if (!key.empty()) {
            byKey_[key].push_back(code);
        }
    }
    // The code in place of the next row with this key, taken away; nothing when none is left.
    std::optional<std::string> take(const std::string& key) {
        const auto found = byKey_.find(key);
        if (key.empty() || found == byKey_.end() || found->second.empty()) {
            return std::nullopt;
        }
        std::string code = found->second.front();
        found->second.pop_front();
        return code;
    }
    bool held(const std::string& code) const { return held_.contains(folded(code)); }
    std::string folded(const std::string& code) const {
        return ignoringCase_ ? text::foldCase(code) : code;
    }

  private:
    bool ignoringCase_;
    std::map<std::string, std::deque<std::string>> byKey_;
    std::set<std::string> held_;
};

// What a kind of thing of the school answers for the rows of the rebuilt table: each row's final
// code, and which rows are newcomers.
struct KeptCodes {
    std::map<std::string, std::string> byRebuiltCode;  // rebuilt code → final code
};

using NewCodeRule = std::string (*)(const std::string&, const CodeTaken&);

// The Séneca keys by which a rebuilt row may be known in place, the first that holds a code wins.
using KeysOf = std::function<std::vector<std::string>(const TextRow&)>;

KeysOf keyField(const std::string& field) {
    return [field](const TextRow& row) { return std::vector<std::string>{row[field]}; };
}

std::optional<std::string> codeInPlace(const TextRow& row, const KeysOf& keysOf,
                                       CodesInPlace& inPlace, const std::set<std::string>& given) {
    for (const std::string& key : keysOf(row)) {
        while (const auto code = inPlace.take(key)) {
            if (!given.contains(inPlace.folded(*code))) {
                return code;
            }
        }
    }
    return std::nullopt;
}

// Gives the rebuilt rows of a table the codes in place of their keys, then the newcomers codes
// that none in place holds, by the kind's rule (none: the rebuilt code stands). Only the rows
// that `counts` takes are looked at. Returns the rebuilt codes' finals.
KeptCodes keepCodes(TextRows& rows, const KeysOf& keysOf, const std::string& codeField,
                    CodesInPlace& inPlace, NewCodeRule rule,
                    const std::function<bool(const TextRow&)>& counts = nullptr) {
    KeptCodes kept;
    std::set<std::string> given;
    std::vector<TextRow*> newcomers;
    for (TextRow& row : rows) {
        if (counts && !counts(row)) {
            continue;
        }
        if (const auto code = codeInPlace(row, keysOf, inPlace, given)) {
            kept.byRebuiltCode[row[codeField]] = *code;
            given.insert(inPlace.folded(*code));
            row.set(codeField, *code);
        } else {
            newcomers.push_back(&row);
        }
    }
    const CodeTaken taken = [&](const std::string& code) {
        return inPlace.held(code) || given.contains(inPlace.folded(code));
    };
    for (TextRow* row : newcomers) {
        const std::string rebuilt = (*row)[codeField];
        const std::string code = rule ? rule(rebuilt, taken) : rebuilt;
        given.insert(inPlace.folded(code));
        kept.byRebuiltCode[rebuilt] = code;
        row->set(codeField, code);
    }
    return kept;
}

std::string mapped(const KeptCodes& codes, const std::string& rebuilt) {
    const auto found = codes.byRebuiltCode.find(rebuilt);
    return found == codes.byRebuiltCode.end() ? rebuilt : found->second;
}

// Copies the fields that only Tempario fills from the row in place with the same key.
void keepTemparioFields(TextRows& rows, const TextRows& inPlace, const std::string& keyField,
                        const std::vector<std::string>& fields) {
    std::map<std::string, const TextRow*> byKey;
    for (const TextRow& row : inPlace) {
        if (!row[keyField].empty()) {
            byKey.try_emplace(row[keyField], &row);
        }
    }
    for (TextRow& row : rows) {
        if (const auto found = byKey.find(row[keyField]); found != byKey.end()) {
            for (const std::string& field : fields) {
                row.set(field, (*found->second)[field]);
            }
        }
    }
}

// The rows in place typed in Tempario, appended as they are.
void keepRowsTypedByHand(TextRows& rows, const TextRows& inPlace,
                         const std::function<bool(const TextRow&)>& typedByHand) {
    for (const TextRow& row : inPlace) {
        if (typedByHand(row)) {
            rows.push_back(row);
        }
    }
}

// ---- Teachers, rooms, units and subjects kept ---------------------------------------------------

bool anyRows(const Tables& tables) {
    return !tables.cursost.empty() || !tables.asignomt.empty() || !tables.asignomt2.empty() ||
           !tables.proft.empty() || !tables.aulat.empty() || !tables.grupost.empty() ||
           !tables.asigt.empty();
}

void keepTeachers(const Tables& inPlace, Tables& now) {
    CodesInPlace codes(true);
    for (const TextRow& row : inPlace.proft) {
        codes.add(row["X_EMPLEADO"], row["ABREV"]);
    }
    keepCodes(now.proft, keyField("X_EMPLEADO"), "ABREV", codes, newTeacherCode);
    keepTemparioFields(now.proft, inPlace.proft, "X_EMPLEADO", {"DNI"});
    keepRowsTypedByHand(now.proft, inPlace.proft,
                        [](const TextRow& row) { return row["X_EMPLEADO"].empty(); });
}

void keepRooms(const Tables& inPlace, Tables& now) {
    CodesInPlace codes(false);
    for (const TextRow& row : inPlace.aulat) {
        codes.add(row["DEPCENTRO"], row["ABREV"]);
    }
    keepCodes(now.aulat, keyField("DEPCENTRO"), "ABREV", codes, nullptr);
    keepTemparioFields(now.aulat, inPlace.aulat, "DEPCENTRO", {"EDIFICIO", "MAXALUM"});
    keepRowsTypedByHand(now.aulat, inPlace.aulat,
                        [](const TextRow& row) { return row["DEPCENTRO"].empty(); });
}

// The units keep their codes and their letters (GRUPO); their lessons follow them.
KeptCodes keepUnits(const Tables& inPlace, Tables& now) {
    CodesInPlace codes(true);
    for (const TextRow& row : inPlace.grupost) {
        codes.add(row["CLAVE"], row["ABREV"]);
    }
    const KeptCodes kept = keepCodes(now.grupost, keyField("CLAVE"), "ABREV", codes, newUnitCode);
    std::map<std::string, std::string> lettersInPlace;
    for (const TextRow& row : inPlace.grupost) {
        lettersInPlace.try_emplace(row["ABREV"], row["GRUPO"]);
    }
    for (TextRow& row : now.grupost) {
        const auto letter = lettersInPlace.find(row["ABREV"]);
        const std::string code = row["ABREV"];
        row.set("GRUPO", letter != lettersInPlace.end() && !row["CLAVE"].empty()
                             ? letter->second
                             : code.substr(code.empty() ? 0 : code.size() - 1));
    }
    keepTemparioFields(now.grupost, inPlace.grupost, "CLAVE", {"TURNO"});
    keepRowsTypedByHand(now.grupost, inPlace.grupost,
                        [](const TextRow& row) { return row["CLAVE"].empty(); });
    return kept;
}

// A subject is known by the Séneca keys of its offers (ASIGNOMT2's MATERIA), an activity by its
// own (CODTAREA). A subject row whose code no offer names, or an activity without a key, was
// typed in Tempario.
KeptCodes keepSubjects(const Tables& inPlace, Tables& now) {
    std::set<std::string> offeredInPlace;
    CodesInPlace subjects(false);
    for (const TextRow& row : inPlace.asignomt2) {
        subjects.add(row["MATERIA"], row["COD"]);
        offeredInPlace.insert(row["COD"]);
    }
    CodesInPlace activities(false);
    for (const TextRow& row : inPlace.asignomt) {
        subjects.add("", row["COD"]);
        activities.add(isActivity(row) ? row["CODTAREA"] : "", row["COD"]);
    }
    std::map<std::string, std::vector<std::string>> keysOfRebuilt;
    for (const TextRow& row : now.asignomt2) {
        keysOfRebuilt[row["COD"]].push_back(row["MATERIA"]);
    }
    const KeysOf offersOf = [&](const TextRow& row) { return keysOfRebuilt[row["COD"]]; };
    const KeptCodes kept = keepCodes(now.asignomt, offersOf, "COD", subjects, newSubjectCode,
                                     [](const TextRow& row) { return !isActivity(row); });
    keepCodes(now.asignomt, keyField("CODTAREA"), "COD", activities, nullptr, isActivity);
    for (TextRow& row : now.asignomt2) {
        row.set("COD", mapped(kept, row["COD"]));
    }
    keepRowsTypedByHand(now.asignomt, inPlace.asignomt, [&](const TextRow& row) {
        return isActivity(row) ? row["CODTAREA"].empty() : !offeredInPlace.contains(row["COD"]);
    });
    return kept;
}

}  // namespace

// ---- The work kept as a whole -------------------------------------------------------------------

std::vector<ExportWarning> keepTemparioWork(const std::filesystem::path& inPlace,
                                            const std::filesystem::path& work) {
    const Tables before = readTables(inPlace);
    if (!anyRows(before)) {
        return {};
    }
    Tables now = readTables(work);
    keepTemparioFields(now.cursost, before.cursost, "CLAVE", {"ABREV", "TURNO"});
    keepTeachers(before, now);
    keepRooms(before, now);
    const KeptCodes units = keepUnits(before, now);
    const KeptCodes subjects = keepSubjects(before, now);
    std::map<std::string, std::string> lettersNow;
    for (const TextRow& row : now.grupost) {
        lettersNow.try_emplace(row["ABREV"], row["GRUPO"]);
    }
    for (TextRow& lesson : now.asigt) {
        lesson.set("CASIG", mapped(subjects, lesson["CASIG"]));
        lesson.set("CGRUP", mapped(units, lesson["CGRUP"]));
        lesson.set("GRUPO", lettersNow[lesson["CGRUP"]]);
    }
    std::vector<ExportWarning> lost;
    now.asigt = carriedLessons(lessonTables(before), lessonTables(now), lost);
    writeTables(work, now);
    return lost;
}

}  // namespace quimbo::exporting
