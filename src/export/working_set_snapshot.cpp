#include "export/working_set_snapshot.hpp"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "export/field_reader.hpp"
#include "tempario/working_tables.hpp"
#include "text/numbers.hpp"

namespace quimbo::exporting {

namespace {

// Reads every visible row of `table` when the set has it; true when it had it.
bool readRows(const tempario::WorkingSetImages& images, const char* table,
              const access::FieldDefinitions& fields, WorkingSetSnapshot& into,
              const std::function<void(const FieldReader&)>& row) {
    const access::TableImage* image = images.find(table);
    if (!image) {
        return false;
    }
    FieldReader reader(*image, table, fields);
    TextRows& rows = into.tables[table];
    rows.reserve(image->storedRows());
    for (std::size_t stored = 0; stored < image->storedRows(); ++stored) {
        if (image->deleted(stored)) {
            continue;
        }
        reader.moveTo(stored);
        row(reader);
        rows.push_back(reader.whole());
    }
    into.rows[table] = static_cast<int>(rows.size());
    return true;
}

int dayOf(const std::string& text) {
    const auto day = text::parseInteger(text);
    return day ? static_cast<int>(*day) : 0;
}

}  // namespace

std::optional<WorkingSetSnapshot> readWorkingSet(const std::filesystem::path& directory) {
    return readWorkingSet(tempario::readWorkingSetImages(directory));
}

std::optional<WorkingSetSnapshot> readWorkingSet(const tempario::WorkingSetImages& images) {
    using namespace tempario;
    WorkingSetSnapshot set;
    bool any = false;
    any |= readRows(images, kPeriodos, periodosFields(), set, [&](const FieldReader& row) {
        if (set.cursoAnno.empty()) {
            set.cursoAnno = row.text("CURSOANNO");
        }
    });
    any |= readRows(images, kCursost, cursostFields(), set, [&](const FieldReader& row) {
        set.courses.push_back(
            {row.text("CLAVE"), row.text("ESTUD"), row.text("NIVEL"), row.text("CURSO")});
    });
    any |= readRows(images, kGrupost, grupostFields(), set, [&](const FieldReader& row) {
        set.units.push_back({row.text("CLAVE"), row.text("ABREV"), row.text("CLAVECURSO")});
    });
    any |= readRows(images, kAsignomt, asignomtFields(), set, [&](const FieldReader& row) {
        if (row.flag("ESTAREA")) {
            set.activities.push_back({row.text("CODTAREA"), row.text("NOMBRE")});
        } else {
            set.subjectsInTempario.push_back({row.text("COD"), row.text("NOMBRE")});
        }
    });
    any |= readRows(images, kAsignomt2, asignomt2Fields(), set, [&](const FieldReader& row) {
        if (!row.flag("ESTAREA")) {
            set.subjects.push_back({row.text("MATERIA"), row.text("NOMBRE")});
        }
    });
    any |= readRows(images, kProft, proftFields(), set, [&](const FieldReader& row) {
        set.teachers.push_back({row.text("X_EMPLEADO"), row.text("NOMBRE")});
        set.teacherNames.try_emplace(row.text("ABREV"), row.text("NOMBRE"));
    });
    any |= readRows(images, kAulat, aulatFields(), set, [&](const FieldReader& row) {
        set.rooms.push_back({row.text("DEPCENTRO"), row.text("NOMBRE")});
        set.roomNames.try_emplace(row.text("ABREV"), row.text("NOMBRE"));
    });
    any |= readRows(images, kDiashorast, diashorastFields(), set, [&](const FieldReader& row) {
        set.slots.push_back({row.text("MARCOXML"), row.text("CODDIHO"), dayOf(row.text("DIA")),
                             row.text("TEXTOHOR"), row.text("HORADESDE"), row.text("HORAHASTA")});
    });
    any |= readRows(images, kAsigt, asigtFields(), set, [&](const FieldReader& row) {
        set.offers.push_back({row.text("CGRUP"), row.text("CLAVE"), row.text("CASIG"),
                              row.text("CPROF"), row.text("CAULA")});
    });
    if (!any) {
        return std::nullopt;
    }
    return set;
}

}  // namespace quimbo::exporting
