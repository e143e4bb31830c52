// The lessons carried over from the tables in place to the rebuilt ones, in divisions: a code in
// place followed to its code now; a lesson's keys and words, and the carrier of its work; and the
// lessons put in order.

#include "export/kept_lessons.hpp"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "tempario/working_tables.hpp"
#include "text/codepage.hpp"

namespace quimbo::exporting {

using text::cp1252ToUtf8;

namespace {

// ---- A code in place followed to its code now ---------------------------------------------------

// The code of a teacher, room or unit in place → its code now: by its Séneca key, or itself when
// typed by hand (it stays); nothing when it has left.
class CodeFollower {
  public:
    CodeFollower(const TextRows& inPlace, const TextRows& now, const std::string& keyField,
                 const std::string& codeField) {
        // A key twice (one person in two rows) gives its codes in order: the nth row in place
        // with a key follows the nth row now, or the first when there are fewer now.
        std::map<std::string, std::vector<std::string>> nowByKey;
        for (const TextRow& row : now) {
            if (!row[keyField].empty()) {
                nowByKey[row[keyField]].push_back(row[codeField]);
            }
        }
        std::map<std::string, std::size_t> seen;
        for (const TextRow& row : inPlace) {
            const std::string key = row[keyField];
            const std::string code = row[codeField];
            names_.try_emplace(code, row["NOMBRE"]);
            keys_.try_emplace(code, key);
            if (key.empty()) {
                now_.try_emplace(code, code);
            } else if (const auto found = nowByKey.find(key); found != nowByKey.end()) {
                const std::size_t nth = seen[key]++;
                now_.try_emplace(
                    code, nth < found->second.size() ? found->second[nth] : found->second.front());
            }
        }
    }
    // Whether a row in place has the code: a lesson may name one that none has.
    bool wasInPlace(const std::string& code) const { return keys_.contains(code); }
    std::optional<std::string> now(const std::string& code) const {
        const auto found = now_.find(code);
        return found == now_.end() ? std::nullopt : std::optional(found->second);
    }
    // "Juan García Pérez (clave 100)", as it was.
    std::string described(const std::string& code) const {
        const auto name = names_.find(code);
        const auto key = keys_.find(code);
        std::string text = name == names_.end() || name->second.empty() ? code : name->second;
        if (key != keys_.end() && !key->second.empty()) {
            text += " (clave " + key->second + ")";
        }
        return cp1252ToUtf8(text);
    }

  private:
    std::map<std::string, std::string> now_;
    std::map<std::string, std::string> names_;
    std::map<std::string, std::string> keys_;
};

// ---- A lesson's keys and words, and the carrier of its work -------------------------------------

// A lesson by the Séneca keys of its subject, course offer and unit.
struct LessonKey {
    std::string subject;
    std::string offer;
    std::string unit;
    auto operator<=>(const LessonKey&) const = default;
};

// The names that a lesson in place is told by, as they were.
struct LessonWords {
    std::map<std::string, std::string> subjectNames;  // ASIGNOMT's NOMBRE by COD
    std::map<std::string, const TextRow*> units;      // GRUPOST's rows by ABREV

    std::string of(const TextRow& lesson) const {
        const auto subject = subjectNames.find(lesson["CASIG"]);
        std::string text =
            "la clase de " +
            cp1252ToUtf8(subject == subjectNames.end() ? lesson["CASIG"] : subject->second);
        if (!lesson["CLAVE"].empty()) {
            text += " (clave " + cp1252ToUtf8(lesson["CLAVE"]) + ")";
        }
        text += " en la unidad ";
        if (const auto unit = units.find(lesson["CGRUP"]); unit != units.end()) {
            const TextRow& row = *unit->second;
            text += cp1252ToUtf8(row["ABREV"]);
            if (!row["DESCRIP"].empty()) {
                text += " de " + cp1252ToUtf8(row["DESCRIP"]);
            }
            if (!row["CLAVE"].empty()) {
                text += " (clave " + cp1252ToUtf8(row["CLAVE"]) + ")";
            }
        } else {
            text += cp1252ToUtf8(lesson["CGRUP"]);
        }
        return text;
    }
};

// A lesson in place holds work when Tempario gave it a teacher or a room, or other hours.
bool holdsWork(const TextRow& lesson) {
    return !lesson["CPROF"].empty() || !lesson["CAULA"].empty() ||
           tempario::hasOtherHoursThanExported(lesson["HORAS"], lesson["SESIONES"]);
}

constexpr const char* kNoTeacher = "ninguno de los profesores de la tabla PROFT que había";
constexpr const char* kNoRoom = "ninguna de las aulas de la tabla AULAT que había";

class LessonCarrier {
  public:
    LessonCarrier(const LessonTables& inPlace, const LessonTables& now,
                  std::vector<ExportWarning>& lost)
        : teachers_(inPlace.proft, now.proft, "X_EMPLEADO", "ABREV"),
          rooms_(inPlace.aulat, now.aulat, "DEPCENTRO", "ABREV"),
          units_(inPlace.grupost, now.grupost, "CLAVE", "ABREV"),
          lost_(lost) {
        for (const TextRow& row : inPlace.asignomt) {
            words_.subjectNames.try_emplace(row["COD"], row["NOMBRE"]);
        }
        for (const TextRow& row : inPlace.grupost) {
            words_.units.try_emplace(row["ABREV"], &row);
            unitKeysInPlace_.try_emplace(row["ABREV"], row["CLAVE"]);
        }
        for (const TextRow& row : now.grupost) {
            unitKeysNow_.try_emplace(row["ABREV"], row["CLAVE"]);
            unitsNow_.try_emplace(row["ABREV"], &row);
        }
        for (const TextRow& row : now.asignomt) {
            subjectCodesNow_.insert(row["COD"]);
        }
    }

    LessonKey keyInPlace(const TextRow& lesson) const {
        return {lesson["CLAVE"], lesson["CLAVECURSO"], unitKeyIn(unitKeysInPlace_, lesson)};
    }
    LessonKey keyNow(const TextRow& lesson) const {
        return {lesson["CLAVE"], lesson["CLAVECURSO"], unitKeyIn(unitKeysNow_, lesson)};
    }

    // The work of the lesson in place given to the rebuilt one.
    void carry(const TextRow& from, TextRow& to) {
        for (const char* field : {"HORAS", "SESIONES", "TURNO", "NCONEX", "CTAREA"}) {
            to.set(field, from[field]);
        }
        to.set("CPROF", followed(from, "CPROF", teachers_, "su profesor", kNoTeacher));
        to.set("CAULA", followed(from, "CAULA", rooms_, "su aula", kNoRoom));
    }

    // A lesson in place that no rebuilt one stands for: typed in Tempario and still with its
    // unit and subject, or a further copy of one still offered, it stays; otherwise, when it held
    // work, it is told as lost.
    std::optional<TextRow> kept(const TextRow& lesson, bool offered) {
        const auto unit = units_.now(lesson["CGRUP"]);
        const bool typedByHand = lesson["CLAVE"].empty();
        if ((offered || typedByHand) && unit && subjectCodesNow_.contains(lesson["CASIG"])) {
            TextRow row = lesson;
            row.set("CGRUP", *unit);
            if (const auto found = unitsNow_.find(*unit); found != unitsNow_.end()) {
                row.set("GRUPO", (*found->second)["GRUPO"]);
            }
            row.set("CPROF", followed(lesson, "CPROF", teachers_, "su profesor", kNoTeacher));
            row.set("CAULA", followed(lesson, "CAULA", rooms_, "su aula", kNoRoom));
            return row;
        }
        if (holdsWork(lesson)) {
            lost_.push_back({WarningCause::WorkNotCarriedOver,
                             "No se conserva " + words_.of(lesson) + ": " +
                                 (unit ? "su materia" : "su unidad") + " ya no está en Séneca."});
        }
        return std::nullopt;
    }

  private:
    static std::string unitKeyIn(const std::map<std::string, std::string>& keys,
                                 const TextRow& lesson) {
        const auto found = keys.find(lesson["CGRUP"]);
        return found == keys.end() ? std::string() : found->second;
    }

    std::string followed(const TextRow& lesson, const char* field, const CodeFollower& codes,
                         const char* what, const char* nonePhrase) {
        const std::string code = lesson[field];
        if (code.empty()) {
            return code;
        }
        if (const auto now = codes.now(code)) {
            return *now;
        }
        // A code that no row in place has never came from Séneca: it cannot be followed, and
        // kept it could come to mean a newcomer given that code.
        const std::string why = codes.wasInPlace(code)
                                    ? ", que ya no está en Séneca."
                                    : std::string(", que no es ") + nonePhrase + ".";
        lost_.push_back({WarningCause::WorkNotCarriedOver, "L" + words_.of(lesson).substr(1) +
                                                               " pierde " + what + ", " +
                                                               codes.described(code) + why});
        return "";
    }

    CodeFollower teachers_;
    CodeFollower rooms_;
    CodeFollower units_;
    std::vector<ExportWarning>& lost_;
    LessonWords words_;
    std::map<std::string, std::string> unitKeysInPlace_;
    std::map<std::string, std::string> unitKeysNow_;
    std::map<std::string, const TextRow*> unitsNow_;
    std::set<std::string> subjectCodesNow_;
};

}  // namespace

// ---- The lessons put in order -------------------------------------------------------------------

// The lessons rebuilt, each with the work of the lesson in place with its keys; then each further
// copy of a lesson made in Tempario right after the last of its keys, and the lessons typed in
// Tempario at the end.
TextRows carriedLessons(const LessonTables& inPlace, const LessonTables& now,
                        std::vector<ExportWarning>& lost) {
    LessonCarrier carrier(inPlace, now, lost);
    std::map<LessonKey, std::deque<const TextRow*>> waiting;
    std::vector<const TextRow*> typedByHand;
    for (const TextRow& lesson : inPlace.asigt) {
        if (lesson["CLAVE"].empty()) {
            typedByHand.push_back(&lesson);
        } else {
            waiting[carrier.keyInPlace(lesson)].push_back(&lesson);
        }
    }
    std::map<LessonKey, std::size_t> lastOfKey;
    TextRows rebuilt = now.asigt;
    for (std::size_t i = 0; i < rebuilt.size(); ++i) {
        const LessonKey key = carrier.keyNow(rebuilt[i]);
        lastOfKey[key] = i;
        if (auto found = waiting.find(key); found != waiting.end() && !found->second.empty()) {
            carrier.carry(*found->second.front(), rebuilt[i]);
            found->second.pop_front();
        }
    }
    std::map<std::size_t, TextRows> copiesAfter;
    TextRows atTheEnd;
    for (const auto& [key, lessons] : waiting) {
        const auto last = lastOfKey.find(key);
        for (const TextRow* lesson : lessons) {
            if (auto row = carrier.kept(*lesson, last != lastOfKey.end())) {
                copiesAfter[last->second].push_back(std::move(*row));
            }
        }
    }
    for (const TextRow* lesson : typedByHand) {
        if (auto row = carrier.kept(*lesson, false)) {
            atTheEnd.push_back(std::move(*row));
        }
    }
    TextRows lessons;
    for (std::size_t i = 0; i < rebuilt.size(); ++i) {
        lessons.push_back(std::move(rebuilt[i]));
        if (const auto copies = copiesAfter.find(i); copies != copiesAfter.end()) {
            lessons.insert(lessons.end(), copies->second.begin(), copies->second.end());
        }
    }
    lessons.insert(lessons.end(), atTheEnd.begin(), atTheEnd.end());
    return lessons;
}

}  // namespace quimbo::exporting
