#include "export/field_changes.hpp"

#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

#include "access/field_definition.hpp"
#include "export/snapshot_names.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/numbers.hpp"

namespace quimbo::exporting {

namespace {

// Who a row is, in up to three parts: a lesson's unit, subject and the subject's offer; a slot's
// frame, place in it and day; a subject's key or name and whether it is an activity; the key or
// name of anything else. Rows of one identity are the same thing before and after.
struct RowIdentity {
    KeyOrName first = {};
    KeyOrName second = {};
    std::string third = {};
    auto operator<=>(const RowIdentity&) const = default;
};

struct RowIdentityHash {
    std::size_t operator()(const RowIdentity& identity) const {
        const std::hash<std::string> text;
        std::size_t hash = text(identity.first.value);
        for (const std::size_t part : {text(identity.second.value), text(identity.third),
                                       std::size_t{identity.first.typedInTempario},
                                       std::size_t{identity.second.typedInTempario}}) {
            hash = hash * 1000003U ^ part;
        }
        return hash;
    }
};

KeyOrName keyed(const std::string& key) {
    return {false, text::AllTrim(key)};
}

// A row as the review knows it: who it is, and how the page names it as it was. Who a row is, is
// asked of every row; how it is named, only of a row with a change to show.
struct KnownRow {
    RowIdentity (*identity)(const TextRow&, const SnapshotNames&);
    std::string (*described)(const TextRow&, const SnapshotNames&);
};

// One year a row: the rows are matched in their order, so every row is the same one.
const KnownRow kPeriod = {[](const TextRow&, const SnapshotNames&) { return RowIdentity{}; },
                          [](const TextRow& row, const SnapshotNames&) {
                              return "Curso escolar " + shownText(row["CURSOANNO"]);
                          }};

const KnownRow kCourse = {
    [](const TextRow& row, const SnapshotNames&) {
        return RowIdentity{identityOf(row["CLAVE"], row["ESTUD"])};
    },
    [](const TextRow& row, const SnapshotNames&) { return withKey(row["ESTUD"], row["CLAVE"]); }};

const KnownRow kSubjectOrActivity = {
    [](const TextRow& row, const SnapshotNames& names) {
        return RowIdentity{identityOf(names.subjectKey(row["COD"]), row["NOMBRE"]),
                           {},
                           readsTrue(row["ESTAREA"]) ? "A" : "M"};
    },
    [](const TextRow& row, const SnapshotNames& names) {
        return withKey(row["NOMBRE"], names.subjectKey(row["COD"]));
    }};

const KnownRow kTeacher = {[](const TextRow& row, const SnapshotNames&) {
                               return RowIdentity{identityOf(row["X_EMPLEADO"], row["NOMBRE"])};
                           },
                           [](const TextRow& row, const SnapshotNames&) {
                               return withKey(row["NOMBRE"], row["X_EMPLEADO"]);
                           }};

const KnownRow kRoom = {[](const TextRow& row, const SnapshotNames&) {
                            return RowIdentity{identityOf(row["DEPCENTRO"], row["NOMBRE"])};
                        },
                        [](const TextRow& row, const SnapshotNames&) {
                            return withKey(row["NOMBRE"], row["DEPCENTRO"]);
                        }};

const KnownRow kUnit = {[](const TextRow& row, const SnapshotNames&) {
                            return RowIdentity{identityOf(row["CLAVE"], row["ABREV"])};
                        },
                        [](const TextRow& row, const SnapshotNames& names) {
                            return names.unitDescribed(row["ABREV"]);
                        }};

// A lesson by its unit's key and its subject's and offer's, or its subject's code for one typed
// in Tempario.
const KnownRow kLesson = {
    [](const TextRow& row, const SnapshotNames& names) {
        const bool typed = text::AllTrim(row["CLAVE"]).empty();
        return RowIdentity{names.unitIdentity(row["CGRUP"]),
                           typed ? identityOf("", row["CASIG"]) : keyed(row["CLAVE"]),
                           typed ? "" : text::AllTrim(row["CLAVECURSO"])};
    },
    [](const TextRow& row, const SnapshotNames& names) {
        return names.subjectDescribed(row["CASIG"]) + " en " + names.unitDescribed(row["CGRUP"]);
    }};

const KnownRow kSlot = {[](const TextRow& row, const SnapshotNames&) {
                            return RowIdentity{keyed(row["MARCOXML"]), keyed(row["CODDIHO"]),
                                               text::AllTrim(row["DIA"])};
                        },
                        [](const TextRow& row, const SnapshotNames&) {
                            return shownText(row["TEXTOHOR"]) + " (" + shownText(row["HORADESDE"]) +
                                   "–" + shownText(row["HORAHASTA"]) + "), día " +
                                   shownText(row["DIA"]);
                        }};

struct ComparedTable {
    const char* table;
    access::FieldDefinitions (*definitions)();
    ThingKind kind;
    KnownRow known;
    std::vector<const char*> fields;
    // The tables that tell who a row is, its own among them: where none changed, each row is
    // matched with itself and nothing can have changed.
    std::vector<const char*> identityFrom;

    bool holdsNumber(const std::string& field) const {
        for (const access::FieldDefinition& definition : definitions()) {
            if (definition.name == field) {
                return definition.type == access::FieldType::Integer ||
                       definition.type == access::FieldType::Float;
            }
        }
        return false;
    }
};

// What each table is compared by. Left out: the names and keys (told as things that came, went or
// changed their name), the courses' NIVEL and CURSO (told apart), the lessons' CPROF and CAULA
// (told as lost assignments), the copies of another table's fields (ASIGT's CASIG, CGRUP, NIVEL,
// CURSO and GRUPO; GRUPOST's NIVEL, CURSO, GRUPO and DESCRIP; all of ASIGNOMT2, which repeats
// ASIGNOMT's code and name once per offer) and what a slot's place in its frame gives (DIHO,
// HORA, MINUTOS).
const std::vector<ComparedTable>& comparedTables() {
    static const std::vector<ComparedTable> tables = {
        {tempario::kPeriodos,
         tempario::periodosFields,
         ThingKind::Period,
         kPeriod,
         {"CURSOANNO", "F_INICIO", "F_FIN"},
         {tempario::kPeriodos}},
        {tempario::kCursost,
         tempario::cursostFields,
         ThingKind::Course,
         kCourse,
         {"ABREV", "TURNO"},
         {tempario::kCursost}},
        {tempario::kAsignomt,
         tempario::asignomtFields,
         ThingKind::Subject,
         kSubjectOrActivity,
         {"COD", "CODLARGO"},
         {tempario::kAsignomt, tempario::kAsignomt2}},
        {tempario::kProft,
         tempario::proftFields,
         ThingKind::Teacher,
         kTeacher,
         {"ABREV", "DEPART", "DNI", "F_TOMAPOS"},
         {tempario::kProft}},
        {tempario::kAulat,
         tempario::aulatFields,
         ThingKind::Room,
         kRoom,
         {"ABREV", "EDIFICIO", "MAXALUM"},
         {tempario::kAulat}},
        {tempario::kGrupost,
         tempario::grupostFields,
         ThingKind::Unit,
         kUnit,
         {"TURNO", "CLAVECURSO", "MARCO"},
         {tempario::kGrupost}},
        {tempario::kAsigt,
         tempario::asigtFields,
         ThingKind::Lesson,
         kLesson,
         {"HORAS", "SESIONES", "TURNO", "NCONEX", "CTAREA"},
         {tempario::kAsigt, tempario::kGrupost}},
        {tempario::kDiashorast,
         tempario::diashorastFields,
         ThingKind::Slot,
         kSlot,
         {"TEXTODIA", "MARCO"},
         {tempario::kDiashorast}},
    };
    return tables;
}

// A number field's value as a number, when it is one: "4.0000" and "4" are the same hours.
std::optional<double> numberIn(const std::string& value) {
    return text::parseDecimal(text::withoutPadding(value));
}

bool sameValue(const std::string& before, const std::string& after, bool number) {
    const auto a = number ? numberIn(before) : std::nullopt;
    const auto b = number ? numberIn(after) : std::nullopt;
    if (a && b) {
        return *a == *b;
    }
    return text::AllTrim(before) == text::AllTrim(after);
}

// The value as the page shows it: a number without the zeros its field pads it with.
std::string shownValue(const std::string& value, bool number) {
    std::string shown = shownText(value);
    if (number && numberIn(shown) && shown.find('.') != std::string::npos) {
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.ends_with('.')) {
            shown.pop_back();
        }
    }
    return shown;
}

const TextRows& rowsOf(const WorkingSetSnapshot& set, const char* table) {
    static const TextRows none;
    const auto rows = set.tables.find(table);
    return rows == set.tables.end() ? none : rows->second->rows();
}

// Each row of the new table with the row of the replaced one that is the same thing: the nth row
// of an identity before goes with the nth row of it after.
std::vector<std::pair<const TextRow*, const TextRow*>> matchedRows(
    const ComparedTable& table, const WorkingSetSnapshot& before, const SnapshotNames& namesBefore,
    const WorkingSetSnapshot& after, const SnapshotNames& namesAfter) {
    // The rows before of each identity in their order, and how many of them are already matched.
    struct Waiting {
        std::vector<const TextRow*> rows;
        std::size_t matched = 0;
    };
    std::unordered_map<RowIdentity, Waiting, RowIdentityHash> waiting;
    waiting.reserve(rowsOf(before, table.table).size());
    for (const TextRow& row : rowsOf(before, table.table)) {
        waiting[table.known.identity(row, namesBefore)].rows.push_back(&row);
    }
    std::vector<std::pair<const TextRow*, const TextRow*>> pairs;
    for (const TextRow& row : rowsOf(after, table.table)) {
        auto same = waiting.find(table.known.identity(row, namesAfter));
        if (same != waiting.end() && same->second.matched < same->second.rows.size()) {
            pairs.emplace_back(same->second.rows[same->second.matched++], &row);
        }
    }
    return pairs;
}

}  // namespace

std::vector<ChangedField> changedFields(const WorkingSetSnapshot& before,
                                        const WorkingSetSnapshot& after,
                                        const WorkingSetSnapshot* asExported) {
    const SnapshotNames namesBefore(before);
    const SnapshotNames namesAfter(after);
    const std::optional<SnapshotNames> namesExported =
        asExported ? std::optional<SnapshotNames>(std::in_place, *asExported) : std::nullopt;
    std::vector<ChangedField> changed;
    for (const ComparedTable& table : comparedTables()) {
        if (before.sameTables(after, table.identityFrom)) {
            continue;
        }
        const auto pairs = matchedRows(table, before, namesBefore, after, namesAfter);
        // Each row before with the same row as the last export wrote it, matched only once a
        // change asks for it.
        std::optional<std::map<const TextRow*, const TextRow*>> written;
        const auto writtenAs = [&](const TextRow* was) -> const TextRow* {
            if (!asExported) {
                return nullptr;
            }
            if (!written) {
                written.emplace();
                for (const auto& [exported, row] :
                     matchedRows(table, *asExported, *namesExported, before, namesBefore)) {
                    written->emplace(row, exported);
                }
            }
            const auto found = written->find(was);
            return found == written->end() ? nullptr : found->second;
        };
        for (const char* field : table.fields) {
            const bool number = table.holdsNumber(field);
            ChangedField change{table.kind, table.table, field, {}};
            for (const auto& [was, is] : pairs) {
                if (was->storedAlike(*is, field) ||
                    sameValue((*was)[field], (*is)[field], number)) {
                    continue;
                }
                const TextRow* exported = writtenAs(was);
                const bool typed =
                    exported && !sameValue((*exported)[field], (*was)[field], number);
                change.things.push_back({table.known.described(*was, namesBefore),
                                         shownValue((*was)[field], number),
                                         shownValue((*is)[field], number), typed});
            }
            if (!change.things.empty()) {
                changed.push_back(std::move(change));
            }
        }
    }
    return changed;
}

}  // namespace quimbo::exporting
