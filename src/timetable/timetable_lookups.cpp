/*
 * Answers the timetable export's look-ups in two interchangeable ways that must give the same
 * answers. ScanningLookups filters SOLUC and scans each table from its first row on every call.
 * IndexedLookups builds one hash index per table the first time that table is asked about, then
 * answers from memory. Both return the first matching row in stored order. SOLUC rows become
 * SolucRow values whose integer fields defer any conversion error until get(), so a bad DIA or
 * HORA fails only where it is used.
 */
#include "timetable/timetable_lookups.hpp"

#include <functional>
#include <unordered_map>

#include "access/table_filter.hpp"
#include "common/error.hpp"
#include "text/clipper.hpp"

namespace quimbo::timetable {

// The conversion error is kept as text rather than thrown, so reading a row does not fail on a bad
// integer field; get() throws the same message later.
IntegerValue IntegerValue::read(const access::Table& table, const char* field) {
    IntegerValue value;
    try {
        value.value_ = table.asInteger(field);
    } catch (const Error& error) {
        value.error_ = error.what();
    }
    return value;
}

std::int32_t IntegerValue::get() const {
    if (!error_.empty()) {
        throw Error(error_);
    }
    return value_;
}

namespace {

SolucRow readSolucRow(const access::Table& soluc) {
    // DIA is read twice: as an integer that may hold an error, and as its text.
    return {IntegerValue::read(soluc, "DIA"),
            soluc.asText("DIA"),
            IntegerValue::read(soluc, "HORA"),
            soluc.asText("MARCO"),
            soluc.asText("ASIG"),
            soluc.asText("CODGRUPO"),
            soluc.asText("TAREA"),
            soluc.asText("AULA")};
}

using Keys = std::vector<std::pair<const char*, std::string>>;

// Makes current the first row, from the top, whose fields hold the given values.
bool scanFor(access::Table& table, const Keys& keys) {
    // Leaves the table on the matching row so the caller can read its other fields; when nothing
    // matches, the table is left at eof.
    for (table.first(); !table.eof(); table.next()) {
        bool all = true;
        for (const auto& [field, value] : keys) {
            if (table.asText(field) != value) {
                all = false;
                break;
            }
        }
        if (all) {
            return true;
        }
    }
    return false;
}

class ScanningLookups : public TimetableLookups {
  public:
    explicit ScanningLookups(TimetableTables& t) : t_(t) {}

    const std::vector<SolucRow>& rowsOf(const std::string& abrev) override {
        // The filter is switched off while it is replaced and switched on again before the rows
        // are read.
        t_.soluc.setFiltered(false);
        t_.soluc.setFilter(access::filterExpression("PROF", abrev));
        t_.soluc.setFiltered(true);
        // rows_ is reused on every call, which is why the returned reference lasts only until the
        // next call.
        rows_.clear();
        for (t_.soluc.first(); !t_.soluc.eof(); t_.soluc.next()) {
            rows_.push_back(readSolucRow(t_.soluc));
        }
        return rows_;
    }
    std::optional<Assignment> assignment(const std::string& casig,
                                         const std::string& cgrup) override {
        if (!scanFor(t_.asigt, {{"CASIG", casig}, {"CGRUP", cgrup}})) {
            return std::nullopt;
        }
        // Reads the row that scanFor left current.
        return Assignment{t_.asigt.asText("CLAVE"), t_.asigt.asText("CLAVECURSO")};
    }
    std::optional<std::string> activityCode(const std::string& cod) override {
        if (!scanFor(t_.asignomt, {{"COD", cod}})) {
            return std::nullopt;
        }
        return t_.asignomt.asText("CODTAREA");
    }
    std::optional<Slot> slot(const std::string& diho, const std::string& marco) override {
        if (!scanFor(t_.diashorast, {{"DIHO", diho}, {"MARCO", marco}})) {
            return std::nullopt;
        }
        return Slot{t_.diashorast.asText("DIA"), t_.diashorast.asText("CODDIHO"),
                    t_.diashorast.asText("HORADESDE"), t_.diashorast.asText("HORAHASTA")};
    }
    std::optional<Unit> unit(const std::string& abrev) override {
        if (!scanFor(t_.grupost, {{"ABREV", abrev}})) {
            return std::nullopt;
        }
        return Unit{t_.grupost.asText("CLAVE"), t_.grupost.asText("CLAVECURSO")};
    }
    std::optional<std::string> subject(const std::string& cod,
                                       const std::string& ofertaMatri) override {
        // Unlike the other look-ups, this one uses the table's locate on both fields instead of a
        // scan from the first row.
        if (!t_.asignomt2.locate("COD;OFERTAMATRI", {cod, ofertaMatri})) {
            return std::nullopt;
        }
        return t_.asignomt2.asText("MATERIA");
    }

  private:
    TimetableTables& t_;
    std::vector<SolucRow> rows_;
};

// Two texts as one key; the separator cannot occur in table text read without its blanks.
std::string pairKey(const std::string& a, const std::string& b) {
    // The separator keeps apart pairs that plain joining would merge: ("AB","C") and ("A","BC")
    // both join to "ABC" but give different keys here.
    return a + '\x1F' + b;
}

// An index built the first time it is asked, so that a table is read (and its errors raised)
// exactly when the scans would first read it.
template <typename Value>
class LazyIndex {
  public:
    using Map = std::unordered_map<std::string, Value>;
    explicit LazyIndex(std::function<void(Map&)> build) : build_(std::move(build)) {}
    std::optional<Value> find(const std::string& key) {
        const Value* found = findInPlace(key);
        return found ? std::optional<Value>(*found) : std::nullopt;
    }
    // The value itself, not a copy; nullptr when the key is not there.
    const Value* findInPlace(const std::string& key) {
        // An empty map_ means the index is not built yet; build_ runs once, on the first look-up,
        // and the map is kept for the object's life.
        if (!map_) {
            map_.emplace();
            build_(*map_);
        }
        const auto found = map_->find(key);
        return found == map_->end() ? nullptr : &found->second;
    }

  private:
    std::function<void(Map&)> build_;
    std::optional<Map> map_;
};

// Every row of a table, first match of a key kept.
template <typename Value>
std::function<void(std::unordered_map<std::string, Value>&)> firstMatches(
    access::Table& table, std::function<std::string()> key, std::function<Value()> value) {
    // The table is captured by reference, so it must outlive the index. try_emplace keeps the
    // first row for each key, as a scan from the top would find it; value() is still evaluated for
    // later duplicate rows.
    return [&table, key, value](std::unordered_map<std::string, Value>& map) {
        for (table.first(); !table.eof(); table.next()) {
            map.try_emplace(key(), value());
        }
    };
}

class IndexedLookups : public TimetableLookups {
  public:
    // Members are built in declaration order, which this list follows. Every index captures the
    // tables by reference, so the TimetableTables must outlive this object.
    explicit IndexedLookups(TimetableTables& t)
        : soluc_(t.soluc),
          solucByProf_([&t](auto& map) {
              // The whole table is walked unfiltered, and the filter is left off, so one pass
              // gathers every teacher's row places in stored order.
              t.soluc.setFiltered(false);
              for (t.soluc.first(); !t.soluc.eof(); t.soluc.next()) {
                  // The filter compares text without its trailing blanks, as the key is read.
                  map[t.soluc.asText("PROF")].push_back(*t.soluc.storedRow());
              }
          }),
          asigt_(firstMatches<Assignment>(
              t.asigt, [&t] { return pairKey(t.asigt.asText("CASIG"), t.asigt.asText("CGRUP")); },
              [&t] {
                  return Assignment{t.asigt.asText("CLAVE"), t.asigt.asText("CLAVECURSO")};
              })),
          codTarea_(firstMatches<std::string>(
              t.asignomt, [&t] { return t.asignomt.asText("COD"); },
              [&t] { return t.asignomt.asText("CODTAREA"); })),
          slots_(firstMatches<Slot>(
              t.diashorast,
              [&t] { return pairKey(t.diashorast.asText("DIHO"), t.diashorast.asText("MARCO")); },
              [&t] {
                  auto& d = t.diashorast;
                  return Slot{d.asText("DIA"), d.asText("CODDIHO"), d.asText("HORADESDE"),
                              d.asText("HORAHASTA")};
              })),
          units_(firstMatches<Unit>(
              t.grupost, [&t] { return t.grupost.asText("ABREV"); },
              [&t] {
                  return Unit{t.grupost.asText("CLAVE"), t.grupost.asText("CLAVECURSO")};
              })),
          subjects_(firstMatches<std::string>(
              t.asignomt2,
              [&t] {
                  return pairKey(t.asignomt2.asText("COD"), t.asignomt2.asText("OFERTAMATRI"));
              },
              [&t] { return t.asignomt2.asText("MATERIA"); })) {}

    // The teacher's rows read again from the table where they are, one teacher at a time: the
    // index holds where they are, not copies of them.
    const std::vector<SolucRow>& rowsOf(const std::string& abrev) override {
        rows_.clear();
        // The abbreviation is trimmed because the index keys come from asText; for example, "ANA
        // " finds the places stored under "ANA". An unknown teacher gives an empty list.
        if (const auto* places = solucByProf_.findInPlace(text::RTrim(abrev))) {
            for (const std::size_t place : *places) {
                // This moves SOLUC's cursor, so after the call it rests on the last row read.
                soluc_.goToStoredRow(place);
                rows_.push_back(readSolucRow(soluc_));
            }
        }
        return rows_;
    }
    std::optional<Assignment> assignment(const std::string& casig,
                                         const std::string& cgrup) override {
        return asigt_.find(pairKey(casig, cgrup));
    }
    std::optional<std::string> activityCode(const std::string& cod) override {
        return codTarea_.find(cod);
    }
    std::optional<Slot> slot(const std::string& diho, const std::string& marco) override {
        return slots_.find(pairKey(diho, marco));
    }
    std::optional<Unit> unit(const std::string& abrev) override { return units_.find(abrev); }
    // The locate compares text with its trailing blanks insignificant.
    std::optional<std::string> subject(const std::string& cod,
                                       const std::string& ofertaMatri) override {
        // Trimming both parts makes this index agree with the scanning version's locate.
        return subjects_.find(pairKey(text::RTrim(cod), text::RTrim(ofertaMatri)));
    }

  private:
    access::Table& soluc_;
    LazyIndex<std::vector<std::size_t>> solucByProf_;  // PROF -> its rows' places in SOLUC
    std::vector<SolucRow> rows_;
    LazyIndex<Assignment> asigt_;
    LazyIndex<std::string> codTarea_;
    LazyIndex<Slot> slots_;
    LazyIndex<Unit> units_;
    LazyIndex<std::string> subjects_;
};

}  // namespace

// The caller owns the result, which keeps a reference to tables; the tables must therefore outlive
// it.
std::unique_ptr<TimetableLookups> scanningLookups(TimetableTables& tables) {
    return std::make_unique<ScanningLookups>(tables);
}

std::unique_ptr<TimetableLookups> indexedLookups(TimetableTables& tables) {
    return std::make_unique<IndexedLookups>(tables);
}

}  // namespace quimbo::timetable
