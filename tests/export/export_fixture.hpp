#pragma once

// What the export tests share: the exchange and program directories, the nine tables' names and
// a MATERIAS record.

#include <filesystem>
#include <string>
#include <vector>

#include "support/seneca_builder.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::test {

// The nine tables that the export run rebuilds, in its order.
inline constexpr const char* kWorkingTables[] = {"PERIODOS",  "CURSOST", "ASIGNOMT",
                                                 "ASIGNOMT2", "PROFT",   "AULAT",
                                                 "GRUPOST",   "ASIGT",   "DIASHORAST"};

// An earlier set of the nine working tables in `qtemp`, each with one row "old <TABLE>" in field
// VIEJA, so that a test can tell old tables from new ones.
inline void writeOldWorkingSet(const std::filesystem::path& qtemp) {
    for (const char* table : kWorkingTables) {
        writeTable(qtemp, table, {access::textField("VIEJA", 8)},
                   {{{"VIEJA", std::string("old ") + table}}});
    }
}

// The table of known studies as the program ships it.
inline std::filesystem::path shippedStudiesTable() {
    return std::filesystem::path(QUIMBO_SOURCE_DIR) / "data" / "niveles_estudios.csv";
}

// An exchange directory and a program directory with a reference table of the test's own and
// the shipped table of known studies.
struct ExportFixture {
    TempDir qtemp;
    TempDir program;

    explicit ExportFixture(const std::vector<Row>& reference = {}) {
        writeTable(program.path(), "SENEMATERIAS",
                   {access::textField("NOMBRE", 80), access::textField("COD", 10),
                    access::textField("CODLARGO", 10)},
                   reference);
        std::filesystem::copy_file(shippedStudiesTable(), program / "niveles_estudios.csv");
    }
    std::vector<Row> rows(const std::string& table) const { return readRows(qtemp.path(), table); }
    std::vector<std::string> column(const std::string& table, const std::string& field) const {
        return readColumn(qtemp.path(), table, field);
    }
};

// A MATERIAS record in the usual order: offer, name, identifier.
inline Registro subject(const std::string& offer, const std::string& name, const std::string& id) {
    return {{"X_OFERTAMATRIG", offer}, {"D_MATERIAC", name}, {"X_MATERIAOMG", id}};
}

}  // namespace quimbo::test
