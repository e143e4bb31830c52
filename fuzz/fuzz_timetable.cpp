// The timetable export on an arbitrary SOLUC.DBF beside fixed working tables.
#include <cstdint>

#include "access/table.hpp"
#include "app/timetable_run.hpp"
#include "common/error.hpp"
#include "fuzz/fuzz_runs.hpp"
#include "fuzz/fuzz_support.hpp"
#include "tempario/working_tables.hpp"

namespace {

using namespace quimbo;

// Recreates table `name` in `dir` and appends one record per entry of `rows`, setting each listed
// pair as text. Fields that a row leaves out are not set.
void table(const std::filesystem::path& dir, const char* name,
           const access::FieldDefinitions& fields,
           const std::vector<std::vector<std::pair<const char*, const char*>>>& rows) {
    access::recreateTable(dir, name, fields);
    access::Table t(dir, name);
    t.open();
    for (const auto& row : rows) {
        t.append();
        for (const auto& [field, value] : row) {
            t.setText(field, value);
        }
        t.post();
    }
    t.close();
}

// A small school in QTEMP. Some of its values are not plain: the teacher abbreviations O'B and
// empty, an ASIGNOMT row with no NOMBRE, and the unpadded hour 9:5.
void prepareSchool(const std::filesystem::path& qtemp) {
    std::filesystem::create_directories(qtemp);
    table(qtemp, "PERIODOS", tempario::periodosFields(),
          {{{"CURSOANNO", "2026"}, {"F_INICIO", "15/09/2026"}, {"F_FIN", "22/06/2027"}}});
    table(qtemp, "CURSOST", tempario::cursostFields(), {{{"CLAVE", "6001"}, {"NIVEL", "ESO"}}});
    table(qtemp, "PROFT", tempario::proftFields(),
          {{{"ABREV", "JGP"}, {"X_EMPLEADO", "1"}},
           {{"ABREV", "O'B"}, {"X_EMPLEADO", "2"}},
           {{"ABREV", ""}, {"X_EMPLEADO", "3"}}});
    table(qtemp, "AULAT", tempario::aulatFields(), {{{"ABREV", "A01"}}});
    table(qtemp, "ASIGNOMT", tempario::asignomtFields(),
          {{{"COD", "MAT"}, {"NOMBRE", "Matemáticas"}}, {{"COD", "G"}, {"CODTAREA", "7"}}});
    table(qtemp, "ASIGNOMT2", tempario::asignomt2Fields(),
          {{{"COD", "MAT"}, {"OFERTAMATRI", "6001"}, {"MATERIA", "9"}}});
    table(qtemp, "DIASHORAST", tempario::diashorastFields(),
          {{{"DIHO", "11"}, {"MARCO", "0"}, {"HORADESDE", "08:00"}, {"HORAHASTA", "09:00"}},
           {{"DIHO", "12"}, {"MARCO", "1"}, {"HORADESDE", "9:5"}, {"HORAHASTA", "10:00"}}});
    table(qtemp, "GRUPOST", tempario::grupostFields(), {{{"ABREV", "ESO1A"}, {"CLAVE", "7"}}});
    table(qtemp, "ASIGT", tempario::asigtFields(),
          {{{"CASIG", "MAT"}, {"CGRUP", "ESO1A"}, {"CLAVE", "9"}}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto dir = fuzz::scratch() / "timetable";
    // The static lambda runs only for the process's first input, so the working tables and
    // seneca.xml are written once and every later input reuses them.
    static const bool prepared = [&] {
        prepareSchool(dir);
        std::ofstream(dir / "seneca.xml")
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SERVICIO><BLOQUE_DATOS>"
               "<grupo_datos seq=\"A\"><dato>2026</dato></grupo_datos></BLOQUE_DATOS></SERVICIO>";
        return true;
    }();
    (void)prepared;
    // Only SOLUC.DBF changes per input; writeBytes truncates it, so no bytes from an earlier input
    // remain.
    fuzz::writeBytes(dir / "SOLUC.DBF", data, size);
    fuzz::FuzzSeam seam((dir / "seneca.xml").string());
    app::ProcessState state;
    // Only quimbo::Error is caught, as the expected outcome of bad input; any other exception
    // escapes to the fuzzer.
    try {
        app::runTimetableExport(state, seam, {dir, dir});
    } catch (const Error&) {
    }
    return 0;
}
