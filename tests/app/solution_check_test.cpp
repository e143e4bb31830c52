/*
 * Checks requireSolutionOfTheTablesInPlace against an exchange folder. The folder holds the tables
 * as they were before a replacement in its step back, a note saying when they were put aside, the
 * current tables, and a SOLUC.DBF with a chosen write time. A solution is refused only when it was
 * written before that moment and some code in the current tables stands for a different Séneca key
 * than before. The refusal names each moved code with both keys.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>

#include "app/solution_check.hpp"
#include "exchange/exchange_folder.hpp"
#include "exchange/step_back_note.hpp"
#include "support/error_of.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::app {
namespace {

namespace fs = std::filesystem;
using test::Row;

// The four tables whose codes a solution names, as rows of text.
struct CodedTables {
    // The code-to-key pairs the check compares. PROFT maps ABREV to X_EMPLEADO, GRUPOST maps ABREV
    // to CLAVE, ASIGNOMT2 maps COD to MATERIA per OFERTAMATRI, and AULAT maps ABREV to DEPCENTRO.
    // ASIGNOMT is written but no case changes it.
    std::vector<Row> proft = {{{"ABREV", "MMV"}, {"X_EMPLEADO", "201"}},
                              {{"ABREV", "MMV1"}, {"X_EMPLEADO", "202"}}};
    std::vector<Row> grupost = {{{"ABREV", "ESO1A"}, {"CLAVE", "700"}},
                                {{"ABREV", "ESO1B"}, {"CLAVE", "701"}}};
    std::vector<Row> asignomt = {
        {{"COD", "LCL"}, {"NOMBRE", "Lengua"}, {"ESTAREA", "F"}},
        {{"COD", "1"}, {"NOMBRE", "Guardia"}, {"CODTAREA", "1"}, {"ESTAREA", "T"}}};
    std::vector<Row> asignomt2 = {{{"COD", "LCL"}, {"MATERIA", "400"}, {"OFERTAMATRI", "6001"}}};
    std::vector<Row> aulat = {{{"ABREV", "A01"}, {"DEPCENTRO", "A01"}}};

    void writeTo(const fs::path& folder) const {
        test::writeTable(folder, tempario::kProft, tempario::proftFields(), proft);
        test::writeTable(folder, tempario::kGrupost, tempario::grupostFields(), grupost);
        test::writeTable(folder, tempario::kAsignomt, tempario::asignomtFields(), asignomt);
        test::writeTable(folder, tempario::kAsignomt2, tempario::asignomt2Fields(), asignomt2);
        test::writeTable(folder, tempario::kAulat, tempario::aulatFields(), aulat);
    }
};

// A fixed moment in seconds since the epoch. The cases put SOLUC 60 seconds or 1 second before it,
// or exactly at it.
constexpr std::time_t kReplacedAt = 1'790'000'000;

// An exchange directory whose step back holds `before`, put aside at kReplacedAt (or at no noted
// moment), with `now` in place and a SOLUC written at `solucWritten`.
struct Folder {
    test::TempDir qtemp;
    exchange::ExchangeFolder folder{qtemp.path()};

    Folder(const CodedTables& before, const CodedTables& now, std::time_t solucWritten,
           std::optional<std::time_t> replacedAt = kReplacedAt) {
        // The step back's tables and its note go inside the exchange folder. The note's last field
        // is the moment of replacement, and nullopt leaves it unnoted.
        fs::create_directories(folder.stepBack());
        before.writeTo(folder.stepBack());
        test::writeFile(folder.stepBackNote(),
                        exchange::toText({"Las tablas de antes.", std::nullopt, replacedAt}));
        now.writeTo(qtemp.path());
        const fs::path soluc = qtemp / "SOLUC.DBF";
        // SOLUC's contents are never read here; only its write time counts. That time is converted
        // from time_t through system_clock to file_clock.
        test::writeFile(soluc, "solución");
        fs::last_write_time(soluc, std::chrono::file_clock::from_sys(
                                       std::chrono::system_clock::from_time_t(solucWritten)));
    }
};

// A solution saved before the tables were replaced is refused when a code it may name now stands
// for another Séneca key, and only then; each code that moved is named with both its keys.
TEST(SolutionOfTheTablesInPlace, AnOldSolutionIsRefusedOnlyWhenCodesMoved) {
    struct Case {
        const char* what;
        std::function<void(CodedTables&)> change;
        std::time_t solucWritten;
        std::optional<std::time_t> replacedAt;
        std::vector<std::string> named;  // empty: the solution goes through
    };
    // Going by the cases, a solution is refused even 1 second before the replacement, but not at
    // the same second. Codes that merely vanish do not count as moved, and neither does a subject
    // that gains a course offering while keeping its old key.
    const Case cases[] = {
        {"codes kept", [](CodedTables&) {}, kReplacedAt - 60, kReplacedAt, {}},
        {"a teacher's abbreviation given to another",
         [](CodedTables& t) {
             t.proft = {{{"ABREV", "MMV"}, {"X_EMPLEADO", "202"}}};
         },
         kReplacedAt - 60,
         kReplacedAt,
         {"el profesor MMV era la clave 201 y ahora es la clave 202"}},
        {"a unit's letter given to the unit after it",
         [](CodedTables& t) {
             t.grupost = {{{"ABREV", "ESO1A"}, {"CLAVE", "701"}}};
         },
         kReplacedAt - 1,
         kReplacedAt,
         {"la unidad ESO1A era la clave 700 y ahora es la clave 701"}},
        {"a subject's code given to another subject",
         [](CodedTables& t) {
             t.asignomt2 = {{{"COD", "LCL"}, {"MATERIA", "401"}, {"OFERTAMATRI", "6001"}}};
         },
         kReplacedAt - 60,
         kReplacedAt,
         {"la materia LCL era la clave 400 y ahora es la clave 401"}},
        {"a subject offered to one more course has not moved",
         [](CodedTables& t) {
             t.asignomt2.push_back({{"COD", "LCL"}, {"MATERIA", "410"}, {"OFERTAMATRI", "6002"}});
         },
         kReplacedAt - 60,
         kReplacedAt,
         {}},
        {"a room's code given to another room",
         [](CodedTables& t) {
             t.aulat = {{{"ABREV", "A01"}, {"DEPCENTRO", "A02"}}};
         },
         kReplacedAt - 60,
         kReplacedAt,
         {"el aula A01 era la clave A01 y ahora es la clave A02"}},
        {"a code that is gone has not moved",
         [](CodedTables& t) { t.proft.pop_back(); },
         kReplacedAt - 60,
         kReplacedAt,
         {}},
        {"codes moved, but the solution was saved after",
         [](CodedTables& t) {
             t.proft = {{{"ABREV", "MMV"}, {"X_EMPLEADO", "202"}}};
         },
         kReplacedAt,
         kReplacedAt,
         {}},
        {"codes moved, but the step back does not say when it was put aside",
         [](CodedTables& t) {
             t.proft = {{{"ABREV", "MMV"}, {"X_EMPLEADO", "202"}}};
         },
         kReplacedAt - 60,
         std::nullopt,
         {}},
        {"two kinds moved at once",
         [](CodedTables& t) {
             t.proft = {{{"ABREV", "MMV"}, {"X_EMPLEADO", "202"}}};
             t.grupost = {{{"ABREV", "ESO1B"}, {"CLAVE", "702"}}};
         },
         kReplacedAt - 60,
         kReplacedAt,
         {"el profesor MMV era la clave 201", "la unidad ESO1B era la clave 701",
          "Vuelva a hacer el horario en Tempario"}},
    };
    for (const Case& c : cases) {
        CodedTables now;
        c.change(now);
        // The step back always holds the default tables, and only the current tables carry the
        // case's change.
        const Folder f(CodedTables{}, now, c.solucWritten, c.replacedAt);
        const std::string error =
            test::errorOf([&] { requireSolutionOfTheTablesInPlace(f.qtemp.path()); });
        // An empty list means the check must pass. Otherwise every listed part must appear in the
        // refusal.
        if (c.named.empty()) {
            EXPECT_EQ(error, test::kNoError) << c.what;
        }
        for (const std::string& part : c.named) {
            EXPECT_TRUE(test::mentions(error, part)) << c.what;
        }
    }
}

}  // namespace
}  // namespace quimbo::app
