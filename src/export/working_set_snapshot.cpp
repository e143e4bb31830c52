#include "export/working_set_snapshot.hpp"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "access/table.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"
#include "text/numbers.hpp"

namespace quimbo::exporting {

namespace {

// A table's rows read one by one; a field that the table lacks reads as empty text, since a
// table that Tempario or an older program wrote need not have all of ours. Each field is looked
// for once per table, not once per row.
class RowReader {
  public:
    explicit RowReader(access::Table& table) : table_(table) {}
    std::string text(std::string_view name) const {
        const access::DbfField* field = fieldNamed(name);
        return field ? table_.asText(*field) : std::string();
    }
    bool flag(std::string_view name) const { return fieldNamed(name) && table_.asBoolean(name); }
    // Every field of the row that Tempario shows, read as text.
    TextRow whole() const {
        TextRow row;
        for (const access::DbfField& field : table_.fields()) {
            if (!field.hidden) {
                row.set(field.name, table_.asText(field));
            }
        }
        return row;
    }

  private:
    const access::DbfField* fieldNamed(std::string_view name) const {
        for (const auto& [known, field] : found_) {
            if (known == name) {
                return field;
            }
        }
        const auto& fields = table_.fields();
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const access::DbfField& f) { return f.name == name; });
        found_.emplace_back(name, field == fields.end() ? nullptr : &*field);
        return found_.back().second;
    }

    access::Table& table_;
    mutable std::vector<std::pair<std::string_view, const access::DbfField*>> found_;
};

// Reads every row of `table` in `directory` when the folder has it; true when it had it.
bool readRows(const std::filesystem::path& directory, const char* table, WorkingSetSnapshot& into,
              const std::function<void(const RowReader&)>& row) {
    if (!platform::findFileIgnoringCase(directory, std::string(table) + ".DBF")) {
        return false;
    }
    access::Table opened(directory, table);
    opened.open(access::OpenMode::Shared);
    const RowReader reader(opened);
    TextRows& rows = into.tables[table];
    for (opened.first(); !opened.eof(); opened.next()) {
        row(reader);
        rows.push_back(reader.whole());
    }
    opened.close();
    into.rows[table] = static_cast<int>(rows.size());
    return true;
}

int dayOf(const std::string& text) {
    const auto day = text::parseInteger(text);
    return day ? static_cast<int>(*day) : 0;
}

}  // namespace

std::optional<WorkingSetSnapshot> readWorkingSet(const std::filesystem::path& directory) {
    using namespace tempario;
    WorkingSetSnapshot set;
    bool any = false;
    any |= readRows(directory, kPeriodos, set, [&](const RowReader& row) {
        if (set.academicYear.empty()) {
            set.academicYear = row.text("CURSOANNO");
        }
    });
    any |= readRows(directory, kCursost, set, [&](const RowReader& row) {
        set.courses.push_back(
            {row.text("CLAVE"), row.text("ESTUD"), row.text("NIVEL"), row.text("CURSO")});
    });
    any |= readRows(directory, kGrupost, set, [&](const RowReader& row) {
        set.units.push_back({row.text("CLAVE"), row.text("ABREV"), row.text("CLAVECURSO")});
    });
    any |= readRows(directory, kAsignomt, set, [&](const RowReader& row) {
        if (row.flag("ESTAREA")) {
            set.activities.push_back({row.text("CODTAREA"), row.text("NOMBRE")});
        } else {
            set.subjectsInTempario.push_back({row.text("COD"), row.text("NOMBRE")});
        }
    });
    any |= readRows(directory, kAsignomt2, set, [&](const RowReader& row) {
        if (!row.flag("ESTAREA")) {
            set.subjects.push_back({row.text("MATERIA"), row.text("NOMBRE")});
        }
    });
    any |= readRows(directory, kProft, set, [&](const RowReader& row) {
        set.teachers.push_back({row.text("X_EMPLEADO"), row.text("NOMBRE")});
        set.teacherNames.try_emplace(row.text("ABREV"), row.text("NOMBRE"));
    });
    any |= readRows(directory, kAulat, set, [&](const RowReader& row) {
        set.rooms.push_back({row.text("DEPCENTRO"), row.text("NOMBRE")});
        set.roomNames.try_emplace(row.text("ABREV"), row.text("NOMBRE"));
    });
    any |= readRows(directory, kDiashorast, set, [&](const RowReader& row) {
        set.slots.push_back({row.text("MARCOXML"), row.text("CODDIHO"), dayOf(row.text("DIA")),
                             row.text("TEXTOHOR"), row.text("HORADESDE"), row.text("HORAHASTA")});
    });
    any |= readRows(directory, kAsigt, set, [&](const RowReader& row) {
        set.offers.push_back({row.text("CGRUP"), row.text("CLAVE"), row.text("CASIG"),
                              row.text("CPROF"), row.text("CAULA")});
    });
    if (!any) {
        return std::nullopt;
    }
    return set;
}

}  // namespace quimbo::exporting
