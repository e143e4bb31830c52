/*
 * Runs the quimbo batch tool as a separate process, over the sample Séneca files and over small
 * documents written on the spot. It checks exit codes, standard and error output, the DBF tables
 * left in the exchange directory (qtemp), and the HORARIOS and review files written beside the
 * Séneca file. The parameterised tests take each sample school through exportar, a timetable from
 * soluc_simulada, importar and revisar, and read the results with dump_dbf.py, read_horarios.py
 * and xmllint. The plain tests cover refused arguments and files, warnings, restaurar's undo and
 * redo, long paths, and the courses and frames templates. Exit codes seen here: 0 done, 1 a
 * refused file, 2 a usage error or missing answer, 3 courses left without level, 4 a review with
 * findings.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "access/table.hpp"
#include "support/python.hpp"
#include "support/quimbo_program.hpp"
#include "support/seneca_builder.hpp"
#include "support/table_rows.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::cli {
namespace {

using test::ProcessResult;

const std::string& kSample = test::kSampleSchool;
const std::string& kNiveles = test::kSampleLevels;
using test::quimbo;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Counts only the entries directly inside dir, without descending. Used to show that refused runs
// created nothing.
std::size_t entries(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                  std::filesystem::directory_iterator()));
}

// What each sample school must give, as the independent table reader prints its rows.
struct SampleExpectations {
    // The school whose file, levels answers and frame codes every run of the instance uses.
    test::SampleSchool school;
    std::vector<std::string> unitRows;  // GRUPOST rows, or their beginnings
    // Number of GRUPOST rows. The reader prints one line more than this.
    std::size_t units;
    std::string lessonRow;  // the first ASIGT row
    std::size_t teachers;   // PROFT rows, and teacher groups of the HORARIOS file
    // Number of DIASHORAST rows, checked the same way as units.
    std::size_t slotRows;
    // Whole DIASHORAST rows that must be among the reader's lines. Their last field is the frame
    // key: numeric for the first school, M or T for the second.
    std::vector<std::string> slotRowsThere;
    std::string firstFrameAlone;  // what a rehearsal with the first frame alone finds changed
};

// One entry per sample school, in kSampleSchools' order. The first school's mixed unit shares one
// key, 2291521, under two course keys, 123410 and 123411.
const SampleExpectations kSamples[] = {
    {test::kSampleSchools[0],
     {"[\"ESO1A\", \"\", \"ESO\", \"1\", \"A\", \"2291501\", \"23301\", "
      "\"1º de Educación Secundaria Obligatoria\", \"0\"]",
      // The mixed unit, once for each of its courses.
      "[\"BCT1C\", \"\", \"BCT\", \"1\", \"C\", \"2291521\", \"123410\"",
      "[\"BHC1A\", \"\", \"BHC\", \"1\", \"A\", \"2291521\", \"123411\""},
     27,
     "[\"LCL\", \"\", \"ESO1A\", \"\", \"\", \"ESO\", \"1\", \"A\", 4.0, \"1111\", \"\", "
     "\"306451\", \"23301\", \"1\"]",
     75,
     84,
     {"[\"11\", \"448801\", \"1\", \"\", \"1\", \"1ª hora\", \"08:15\", \"09:15\", \"60\", \"0\", "
      "\"105221\"]",
      "[\"11\", \"448811\", \"1\", \"\", \"1\", \"1ª hora tarde\", \"16:00\", \"17:00\", \"60\", "
      "\"1\", \"105222\"]"},
     "1 aula con otro nombre y 5 tramos horarios menos"},
    {test::kSampleSchools[1],
     {"[\"ESO1A\", \"\", \"ESO\", \"1\", \"A\", \"700000\", \"6001\", "
      "\"1º de Educ. Secundaria Obligatoria\", \"0\"]",
      "[\"BHC2B\""},
     24,
     "[\"LCL\", \"\", \"ESO1A\", \"\", \"\", \"ESO\", \"1\", \"A\", 4.0, \"1111\", \"\", "
     "\"400000\", \"6001\", \"1\"]",
     60,
     70,
     {"[\"11\", \"101\", \"1\", \"\", \"1\", \"1ª hora\", \"08:00\", \"09:00\", \"60\", \"0\", "
      "\"M\"]",
      "[\"11\", \"201\", \"1\", \"\", \"1\", \"1ª hora tarde\", \"16:00\", \"17:00\", \"60\", "
      "\"1\", "
      "\"T\"]"},
     "1 aula con otro nombre y 4 tramos horarios menos"},
};

// A sample is named by its school in the tests' output.
void PrintTo(const SampleExpectations& sample, std::ostream* out) {
    *out << sample.school.name;
}

// Each sample school through the batch tool in a folder of its own, the Séneca file beside the
// exchange directory: exported with its answers and both time frames, and, where a test needs
// it, given a timetable by the stand-in for Tempario. It runs where Debian's programs that check
// it do (the independent table reader, xmllint).
class SampleSchoolRoundTrip : public ::testing::TestWithParam<SampleExpectations> {
  protected:
    // Members are initialised in declaration order. sample and work must stay above the paths
    // built from them.
    const SampleExpectations& sample = GetParam();
    test::TempDir work;
    const std::filesystem::path seneca = work / sample.school.file;
    const std::string qtemp = (work / "QTEMP").string();
    // The HORARIOS file is named "ResultadoQuimbo" followed by the Séneca file's name, and sits in
    // the same folder.
    const std::filesystem::path timetables =
        work / (std::string("ResultadoQuimbo") + sample.school.file);

    void SetUp() override {
        QUIMBO_NEEDS_INDEPENDENT_READER();
        // Each test works on a copy in its own folder, so a test that edits the Séneca file leaves
        // the source and the other tests alone.
        std::filesystem::copy_file(sample.school.source(), seneca);
        std::filesystem::create_directory(qtemp);
    }
    // An empty frames argument means both of the school's frames.
    ProcessResult exportSample(const std::string& frames = "") const {
        return quimbo({"exportar", seneca.string(), "--qtemp", qtemp, "--niveles",
                       sample.school.levelsFile(), "--marcos",
                       frames.empty() ? sample.school.bothFrames : frames});
    }
    // An ASSERT here ends only this helper. That is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE, so the test stops too.
    void exportAndSolve() const {
        const auto exported = exportSample();
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        // soluc_simulada, given qtemp, leaves there the timetable that importar and revisar read.
        const auto soluc =
            test::runProgram({std::string(QUIMBO_BIN_DIR) + "/soluc_simulada", qtemp});
        ASSERT_EQ(soluc.exitCode, 0) << soluc.err;
    }
    ProcessResult importSample() const {
        return quimbo({"importar", seneca.string(), "--qtemp", qtemp});
    }
};

// Each instance is named by its school, so a failure shows which sample it came from.
INSTANTIATE_TEST_SUITE_P(Both, SampleSchoolRoundTrip, ::testing::ValuesIn(kSamples),
                         [](const auto& instance) {
                             return std::string(instance.param.school.name);
                         });

// What the school expects in the tables, read by a reader nobody here wrote.
TEST_P(SampleSchoolRoundTrip, TheExportedTablesHoldWhatTheSchoolExpects) {
    const auto exported = exportSample();
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_TRUE(contains(exported.out, "Proceso finalizado"));

    const auto groups = test::runPythonScript("dump_dbf.py", {qtemp + "/GRUPOST.DBF"});
    ASSERT_EQ(groups.exitCode, 0) << groups.err;
    for (const std::string& row : sample.unitRows) {
        EXPECT_TRUE(contains(groups.out, row)) << row << "\n" << groups.out;
    }
    // With the reader's extra line, the first school's 27 units give 28 lines.
    EXPECT_EQ(std::count(groups.out.begin(), groups.out.end(), '\n'), 1 + sample.units);
    const auto asigt = test::runPythonScript("dump_dbf.py", {qtemp + "/ASIGT.DBF"});
    EXPECT_TRUE(contains(asigt.out, sample.lessonRow)) << asigt.out.substr(0, 1000);
    // PROFT is counted through readRows rather than the Python reader.
    EXPECT_EQ(test::readRows(qtemp, "PROFT").size(), sample.teachers);
    const auto slots = test::runPythonScript("dump_dbf.py", {qtemp + "/DIASHORAST.DBF"});
    // The first school's 84 slot rows give 85 lines.
    EXPECT_EQ(std::count(slots.out.begin(), slots.out.end(), '\n'), 1 + sample.slotRows);
    for (const std::string& row : sample.slotRowsThere) {
        EXPECT_TRUE(contains(slots.out, row)) << row;
    }
}

// An export prints what changed, how many warnings there are and where its review page is; a
// rehearsal prints the same of the export it would make, and changes nothing in the exchange
// directory, not even the program's own folder there.
TEST_P(SampleSchoolRoundTrip, AnExportAndItsRehearsalTellWhatChangesAndWhereThePageIs) {
    // qtemp starts empty, so the first export reports that there were no tables before.
    const auto first = exportSample();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string page = seneca.string() + ".revision-exportacion.html";
    EXPECT_EQ(first.out, "Proceso finalizado\nTablas de Tempario en " + qtemp +
                             "\nEs la primera exportación a esta carpeta: antes no había tablas "
                             "de trabajo de Tempario.\nAvisos: 0\nPágina de revisión: " +
                             page + "\n");
    // Kept to show later that the rehearsal leaves the export's review page as it was.
    const std::string firstPage = test::readFile(page);

    std::string renamed = test::readFile(seneca);
    const std::string room = ">Aula 1<";
    ASSERT_TRUE(contains(renamed, room));
    // Renaming one room gives the rehearsal a change to report, besides the slots lost by dropping
    // the second frame.
    renamed.replace(renamed.find(room), room.size(), ">Aula de música<");
    test::writeFile(seneca, renamed);
    std::map<std::string, std::string> before;
    // Snapshot of every file and folder under qtemp, with folders as empty strings, so a new
    // folder inside qtemp also breaks the equality checked later.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(qtemp)) {
        before[entry.path().string()] = entry.is_regular_file() ? test::readFile(entry.path()) : "";
    }
    // The rehearsal uses only the first frame. sample.firstFrameAlone therefore reports one
    // renamed room and the slots of the other frame as missing.
    const auto rehearsal =
        quimbo({"exportar", seneca.string(), "--qtemp", qtemp, "--niveles",
                sample.school.levelsFile(), "--marcos", sample.school.firstFrame, "--ensayo"});
    ASSERT_EQ(rehearsal.exitCode, 0) << rehearsal.err;
    // The rehearsal's page has its own name, ending in .ensayo-exportacion.html, so the export's
    // page can stay untouched.
    EXPECT_EQ(rehearsal.out,
              "Ensayo terminado\nNo se ha cambiado ninguna tabla de Tempario en " + qtemp +
                  "\nCambios desde las tablas que había antes: " + sample.firstFrameAlone +
                  ".\nAvisos: 0\nPágina de revisión: " + seneca.string() +
                  ".ensayo-exportacion.html\n");
    std::map<std::string, std::string> after;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(qtemp)) {
        after[entry.path().string()] = entry.is_regular_file() ? test::readFile(entry.path()) : "";
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(test::readFile(page), firstPage);
}

// The HORARIOS file beside the Séneca file, read as the programs that import it into Séneca read
// it: by position and by each group's registros. Every activity keeps its eleven values in their
// order, every key is one the Séneca file gives, and the two posts of one teacher go apart.
TEST_P(SampleSchoolRoundTrip, TheImportWritesAHorariosFileThatAPositionalReaderTakesWhole) {
    ASSERT_NO_FATAL_FAILURE(exportAndSolve());
    const auto imported = importSample();
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_TRUE(
        contains(imported.out, "Archivo HORARIOS para Séneca: " + timetables.string() + "\n"))
        << imported.out;
    EXPECT_TRUE(
        contains(imported.out, "Página de revisión: " + timetables.string() + ".revision.html\n"))
        << imported.out;
    // What the review found follows, as the window's final message says it.
    EXPECT_TRUE(contains(imported.out, ".revision.html\nLa revisión ")) << imported.out;
    const std::string xml = test::readFile(timetables);
    // rfind with position 0 can only match at the start, so this is a prefix check for the
    // ISO-8859-1 declaration.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0U);
    // xmllint --noout exits 0 only for a well-formed document.
    EXPECT_EQ(test::runProgram({"/usr/bin/xmllint", "--noout", timetables.string()}).exitCode, 0);

    const auto read =
        test::runPythonScript("read_horarios.py", {timetables.string(), seneca.string()});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    // read_horarios.py prints a JSON-like summary, and these fragments are matched in it: no
    // problems, the teacher count equal to PROFT's, and at least one activity.
    EXPECT_TRUE(contains(read.out, "\"problems\": []")) << read.out.substr(0, 2000);
    EXPECT_TRUE(contains(read.out, "\"teachers\": " + std::to_string(sample.teachers) + ","))
        << read.out.substr(0, 200);
    EXPECT_FALSE(contains(read.out, "\"activities\": 0,"));
    // In the LasNorias file, teacher key 512564 holds two posts. Each post must come out
    // separately, with its own date.
    if (std::string(sample.school.name) == "LasNorias") {
        // The head of studies' two posts, each with its own date.
        EXPECT_TRUE(contains(read.out, "[\"512564\", \"01/09/2024\"]"));
        EXPECT_TRUE(contains(read.out, "[\"512564\", \"15/10/2026\"]"));
    }
}

// A solution with nothing to correct: the review page beside the HORARIOS file says so, and
// `revisar` counts the lessons that the file carries.
TEST_P(SampleSchoolRoundTrip, AGoodSolutionLeavesTheReviewNothingToCorrect) {
    ASSERT_NO_FATAL_FAILURE(exportAndSolve());
    const auto imported = importSample();
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    std::filesystem::path pagePath = timetables;
    pagePath += ".revision.html";
    const std::string page = test::readFile(pagePath);
    EXPECT_TRUE(contains(page, "No hay nada que corregir"));
    const auto clean = quimbo({"revisar", seneca.string(), "--qtemp", qtemp});
    EXPECT_EQ(clean.exitCode, 0) << clean.out << clean.err;
    const std::string xml = test::readFile(timetables);
    std::size_t written = 0;
    // Each activity is counted by searching again from one past the previous hit for
    // seq="ACTIVIDAD_".
    for (std::size_t at = xml.find("seq=\"ACTIVIDAD_"); at != std::string::npos;
         at = xml.find("seq=\"ACTIVIDAD_", at + 1)) {
        ++written;
    }
    // revisar's count of lessons must equal the activities the HORARIOS file holds.
    EXPECT_TRUE(contains(clean.out, "Clases que irán a Séneca: " + std::to_string(written) + "\n"))
        << clean.out;
}

TEST_P(SampleSchoolRoundTrip, TheReviewNamesLessonsOfATeacherThatProftDoesNotKnow) {
    ASSERT_NO_FATAL_FAILURE(exportAndSolve());
    {
        access::Table solution(qtemp, "SOLUC");
        solution.open();
        solution.append();
        // ZZZ is a teacher key absent from PROFT, placed at day 1, hour 1.
        solution.setText("PROF", "ZZZ");
        solution.setInteger("DIA", 1);
        solution.setInteger("HORA", 1);
        solution.post();
        solution.close();
    }
    const auto broken = quimbo({"revisar", seneca.string(), "--qtemp", qtemp});
    // Exit 4 means the review found lessons to correct; the unknown teacher is listed with its
    // count.
    EXPECT_EQ(broken.exitCode, 4) << broken.out << broken.err;
    EXPECT_TRUE(contains(broken.out, "  ZZZ: 1 clase\n")) << broken.out;
}

// The tool's own output, which sits beside the Séneca file, chosen by mistake as one.
TEST_P(SampleSchoolRoundTrip, ItsOwnHorariosFileIsNotTakenForASenecaFile) {
    ASSERT_NO_FATAL_FAILURE(exportAndSolve());
    const auto imported = importSample();
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // PROFT's bytes are kept to show that both refused runs wrote nothing.
    const std::string tables = test::readFile(qtemp + "/PROFT.DBF");
    const std::vector<std::string> mistakes[] = {
        {"exportar", timetables.string(), "--qtemp", qtemp, "--niveles", sample.school.levelsFile(),
         "--marcos", sample.school.bothFrames},
        {"importar", timetables.string(), "--qtemp", qtemp}};
    for (const auto& args : mistakes) {
        const auto own = quimbo(args);
        EXPECT_EQ(own.exitCode, 1) << args[0];
        EXPECT_TRUE(contains(own.err,
                             "es un documento HORARIOS, el que este programa escribe "
                             "para Séneca, no un archivo exportado desde Séneca"))
            << args[0] << ": " << own.err;
    }
    EXPECT_EQ(test::readFile(qtemp + "/PROFT.DBF"), tables);  // nothing touched
}

TEST(Quimbo, ErrorPathsAndTheirExitCodes) {
    test::TempDir work;
    // Four files go into work, which also serves as qtemp. roto.xml stops mid-document,
    // sin_columnas.csv lacks NIVEL and CURSO, comillas.csv opens a quote it never closes, and
    // largo.csv has a six-character NIVEL.
    test::writeFile(work / "roto.xml", "<SERVICIO><BLOQUE_DATOS>");
    test::writeFile(work / "sin_columnas.csv", "CLAVE;OTRA\n6001;x\n");
    test::writeFile(work / "comillas.csv", "CLAVE;NIVEL;CURSO\n\"6001;ESO;1\n");
    test::writeFile(work / "largo.csv", "CLAVE;NIVEL;CURSO\n6001;ESOPRA;1\n6002;ESOPRB;1\n");
    const std::string qtemp = work.path().string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    // Exit 2 covers arguments and answer files. Exit 1 covers the Séneca file itself: a folder, a
    // missing file or broken XML.
    const Case cases[] = {
        {"unknown command",
         {"borrar", kSample},
         2,
         "Orden desconocida: «borrar». Las órdenes son exportar, importar, revisar, restaurar, "
         "cursos y marcos."},
        {"a file for restaurar", {"restaurar", kSample}, 2, "«restaurar» no lleva archivo"},
        {"a step back's number and the list at once",
         {"restaurar", "2", "--lista", "--qtemp", qtemp},
         2,
         "Use --lista o un número, no los dos"},
        {"two step backs' numbers", {"restaurar", "2", "3"}, 2, "«restaurar» no lleva archivo"},
        {"a step back numbered 0",
         {"restaurar", "0"},
         2,
         "«0» no es el número de ninguna de las tablas guardadas: se numeran desde 1"},
        {"a step back's number past any kept", {"restaurar", "123456"}, 2, "«123456» no es el"},
        {"the list for an export",
         {"exportar", kSample, "--lista"},
         2,
         "La opción --lista no sirve para «exportar»"},
        {"no file", {"exportar"}, 2, "Falta el archivo"},
        {"unknown option", {"exportar", kSample, "--rapido"}, 2, "Opción desconocida"},
        {"option of another command", {"importar", kSample, "--marcos", "M"}, 2, "no sirve"},
        {"a rehearsal of an import", {"importar", kSample, "--ensayo"}, 2, "no sirve"},
        {"keeping Tempario's work on an import",
         {"importar", kSample, "--conservar"},
         2,
         "La opción --conservar no sirve para «importar»"},
        {"keeping Tempario's work and starting anew",
         {"exportar", kSample, "--qtemp", qtemp, "--conservar", "--desde-cero"},
         2,
         "Use --conservar o --desde-cero, no las dos."},
        {"both course options",
         {"exportar", kSample, "--qtemp", qtemp, "--niveles", kNiveles, "--sin-comprobar-cursos"},
         2,
         "no las dos"},
        {"frames missing",
         {"exportar", kSample, "--qtemp", qtemp, "--niveles", kNiveles},
         2,
         "Debe al menos seleccionar 1 Marco Horario."},
        {"frame not in the file",
         {"exportar", kSample, "--qtemp", qtemp, "--niveles", kNiveles, "--marcos", "M,N"},
         2,
         "El Marco Horario N no está en el archivo"},
        {"three frames",
         {"exportar", kSample, "--qtemp", qtemp, "--niveles", kNiveles, "--marcos", "M,T,X"},
         2,
         "El Marco Horario X no está en el archivo"},
        {"levels file missing",
         {"exportar", kSample, "--qtemp", qtemp, "--niveles", qtemp + "/falta.csv", "--marcos",
          "M"},
         2,
         "No se puede leer el archivo de niveles"},
        {"levels file without its columns",
         {"exportar", kSample, "--qtemp", qtemp, "--niveles", qtemp + "/sin_columnas.csv",
          "--marcos", "M"},
         2,
         "CLAVE, NIVEL y CURSO"},
        {"levels file with an open quote",
         {"exportar", kSample, "--qtemp", qtemp, "--niveles", qtemp + "/comillas.csv", "--marcos",
          "M"},
         2,
         "comillas sin cerrar en la línea 2"},
        {"a level longer than CURSOST keeps",
         {"exportar", kSample, "--qtemp", qtemp, "--niveles", qtemp + "/largo.csv", "--marcos",
          "M"},
         2,
         "línea 2: el NIVEL «ESOPRA» tiene 6 caracteres"},
        {"a repeated option",
         {"exportar", kSample, "--qtemp", qtemp, "--qtemp", qtemp + "/otra", "--marcos", "M"},
         2,
         "La opción --qtemp está repetida"},
        {"a repeated flag",
         {"exportar", kSample, "--niveles-propuestos", "--marcos", "M", "--niveles-propuestos"},
         2,
         "La opción --niveles-propuestos está repetida"},
        {"a folder for the file",
         {"exportar", qtemp, "--qtemp", qtemp, "--niveles-propuestos", "--marcos", "M"},
         1,
         qtemp + " es una carpeta, no un archivo de Séneca"},
        {"a folder to list", {"cursos", qtemp}, 1, "es una carpeta"},
        {"a folder to review", {"revisar", qtemp, "--qtemp", qtemp}, 1, "es una carpeta"},
        {"file that does not exist",
         {"exportar", qtemp + "/falta.xml", "--qtemp", qtemp},
         1,
         "No existe archivo"},
        {"a file to review that does not exist",
         {"revisar", qtemp + "/falta.xml", "--qtemp", qtemp},
         1,
         "No existe archivo"},
        {"file that is not XML",
         {"importar", qtemp + "/roto.xml", "--qtemp", qtemp},
         1,
         "no es un documento XML válido"},
        {"listing a broken file", {"cursos", qtemp + "/roto.xml"}, 1, "no es un documento XML"},
        {"proposals for another command",
         {"importar", kSample, "--qtemp", qtemp, "--niveles-propuestos"},
         2,
         "La opción --niveles-propuestos no sirve para «importar»"},
    };
    // Each message is matched as part of the error output.
    for (const Case& c : cases) {
        const auto result = quimbo(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.what << "\n" << result.err;
        EXPECT_TRUE(contains(result.err, c.message)) << c.what << "\n" << result.err;
    }
    // Without arguments the help goes where --help sends it, and the call is a usage error.
    const auto none = quimbo({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(contains(none.out, "Uso:\n  quimbo exportar")) << none.out;
    EXPECT_EQ(none.err, "");
    // None of the refused answers touched the exchange directory.
    EXPECT_EQ(entries(work.path()), 4U);
}

// What the export changed of the file is printed, one warning a line, and the run still ends as
// finished; a file that cannot be a timetable is refused with the reason alone.
TEST(Quimbo, TheExportsWarningsAndRefusalsReachTheErrorOutput) {
    // Builds a minimal Séneca document: the course year and its dates, one course 6001 "Taller",
    // and one employee whose name holds a character that is not ASCII. The given frames and slots
    // follow.
    const auto withFrames = [](const std::string& frames, const std::string& slots) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SERVICIO><BLOQUE_DATOS>"
               "<grupo_datos><dato>2026</dato><dato>15/09/2026</dato><dato>22/06/2027</dato>"
               "</grupo_datos><grupo_datos seq=\"CURSOS_DEL_CENTRO\"><grupo_datos><dato>6001</dato>"
               "<dato>Taller</dato></grupo_datos></grupo_datos>"
               "<grupo_datos seq=\"EMPLEADOS\"><grupo_datos><dato>1</dato><dato>x</dato>"
               "<dato>x</dato><dato>Łukasz</dato><dato>Nowak</dato><dato>X</dato></grupo_datos>"
               "</grupo_datos>" +
               frames + slots + "</BLOQUE_DATOS></SERVICIO>";
    };
    // frameM opens the JORNADAS_ESCOLARES group and leaves it open so frameE can follow. Each
    // caller closes it.
    const std::string frameM =
        "<grupo_datos seq=\"JORNADAS_ESCOLARES\"><grupo_datos>"
        "<dato>M</dato><dato>Mañana</dato></grupo_datos>";
    const std::string frameE = "<grupo_datos><dato>E</dato><dato>Extraescolar</dato></grupo_datos>";
    const std::string slotM =
        "<grupo_datos seq=\"TRAMOS_HORARIOS\"><grupo_datos><dato>1</dato>"
        "<dato>1ª</dato><dato>480</dato><dato>540</dato><dato>M</dato>"
        "</grupo_datos></grupo_datos>";
    test::TempDir work;
    // avisos.xml has one frame with one slot. sin_marcos.xml has no frame. marco_vacio.xml adds
    // frame E with no slot.
    test::writeFile(work / "avisos.xml", withFrames(frameM + "</grupo_datos>", slotM));
    test::writeFile(work / "sin_marcos.xml", withFrames("", ""));
    test::writeFile(work / "marco_vacio.xml",
                    withFrames(frameM + frameE + "</grupo_datos>", slotM));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        std::vector<std::string> said;
        std::string notSaid;
    };
    const std::string qtemp = (work / "QTEMP").string();
    std::filesystem::create_directory(qtemp);
    const Case cases[] = {
        {"a changed name and a course left without grade",
         {"exportar", (work / "avisos.xml").string(), "--qtemp", qtemp, "--sin-comprobar-cursos"},
         0,
         {"Aviso: El nombre del profesor «Łukasz Nowak X» se guarda como «Lukasz Nowak X»",
          "Aviso: El curso «Taller» (clave 6001) llega a Tempario sin NIVEL ni CURSO."},
         "Ver los avisos"},
        {"no time frame, with --marcos",
         {"exportar", (work / "sin_marcos.xml").string(), "--qtemp", qtemp,
          "--sin-comprobar-cursos", "--marcos", "M"},
         1,
         {"ningún Marco Horario"},
         "no tiene varios Marcos Horarios"},
        {"a chosen frame without slots",
         {"exportar", (work / "marco_vacio.xml").string(), "--qtemp", qtemp,
          "--sin-comprobar-cursos", "--marcos", "E"},
         1,
         {"El marco horario «Extraescolar» (clave E) no tiene ningún tramo horario"},
         "Proceso finalizado"},
    };
    // For each case: the exit code, every text in said on the error output, and notSaid in neither
    // output.
    for (const Case& c : cases) {
        const auto result = quimbo(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.what << "\n" << result.err;
        for (const std::string& part : c.said) {
            EXPECT_TRUE(contains(result.err, part)) << c.what << "\n" << result.err;
        }
        EXPECT_FALSE(contains(result.out + result.err, c.notSaid)) << c.what;
    }
}

// Séneca gives its frames with key and name alone: they are listed without empty dates.
TEST(Quimbo, FrameListIsShownWhenTheAnswerIsMissing) {
    // The first school's frames have no dates, while the second school's frames do.
    const std::vector<std::string> listed[] = {
        {"  105221  Horario regular de mañana, 7 tramos\n",
         "  105222  Horario de tarde, 5 tramos\n"},
        {"  M  Jornada de mañana (15/09/2026 - 22/06/2027), 6 tramos\n",
         "  T  Jornada de tarde (15/09/2026 - 22/06/2027), 4 tramos\n"}};
    for (std::size_t i = 0; i < std::size(listed); ++i) {
        test::TempDir qtemp;
        const auto result = quimbo({"exportar", test::kSampleSchools[i].source(), "--qtemp",
                                    qtemp.path().string(), "--sin-comprobar-cursos"});
        // Without --marcos the export stops with exit 2 and lists the file's frames on the error
        // output.
        EXPECT_EQ(result.exitCode, 2);
        for (const std::string& line : listed[i]) {
            EXPECT_TRUE(contains(result.err, line)) << result.err;
        }
        // Dateless frames must not be listed with an empty date range.
        EXPECT_FALSE(contains(result.err, "( - )"));
    }
}

TEST(Quimbo, CoursesWithoutLevelEndTheRunAsAForcedExit) {
    test::TempDir work;
    // Columns are in another order. 6003 lacks NIVEL, 6101 lacks CURSO, and 9999 is not a course
    // of the file.
    test::writeFile(work / "niveles.csv",
                    "NIVEL;CURSO;CLAVE;ESTUD\nESO;1;6001;x\nESO;2;6002;x\n;3;6003;x\nBCT;;6101;\n"
                    "XX;1;9999;no es del archivo\n");
    const std::string qtemp = (work / "QTEMP").string();
    std::filesystem::create_directory(qtemp);
    // An old PROFT with one column, VIEJA, and no rows records the folder's state before the run.
    test::writeTable(qtemp, "PROFT", {access::textField("VIEJA", 1)}, {});
    const auto result = quimbo({"exportar", kSample, "--qtemp", qtemp, "--niveles",
                                (work / "niveles.csv").string(), "--marcos", "M"});
    // Exit 3: courses without level end the run before any table changes.
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_TRUE(contains(result.err, "¡Atención! Falta algún Dato"));
    EXPECT_TRUE(contains(result.err, "6003;3º de Educ. Secundaria Obligatoria"));
    EXPECT_TRUE(contains(result.err, "6101;1º de Bachillerato"));
    EXPECT_TRUE(contains(result.err, "Aviso: la CLAVE 9999"));
    // 6001 has its answer, so it is not listed.
    EXPECT_FALSE(contains(result.err, "6001;"));
    EXPECT_TRUE(contains(result.err, "No se ha modificado ninguna tabla de trabajo de Tempario."));
    // Nothing of the run is in place: the old PROFT alone, as it was.
    EXPECT_FALSE(std::filesystem::exists(qtemp + "/PERIODOS.DBF"));
    EXPECT_FALSE(std::filesystem::exists(qtemp + "/CURSOST.DBF"));
    EXPECT_EQ(test::readRows(qtemp, "PROFT").size(), 0U);
    // The VIEJA column is still readable, so PROFT keeps its old layout.
    EXPECT_EQ(test::readColumn(qtemp, "PROFT", "VIEJA").size(), 0U);  // still the old layout

    const auto unchecked =
        quimbo({"exportar", kSample, "--qtemp", qtemp, "--sin-comprobar-cursos", "--marcos", "T"});
    EXPECT_EQ(unchecked.exitCode, 0) << unchecked.err;
    EXPECT_EQ(test::readColumn(qtemp, "GRUPOST", "ABREV")[0], "A");
    // The run writes nothing named Tempario.ini beside qtemp.
    EXPECT_FALSE(std::filesystem::exists(work / "Tempario.ini"));
}

// A name holding a character that cannot be shown reaches the terminal and the review page named
// by its code, never raw: a right-to-left override would turn the rest of the line around.
TEST(Quimbo, CharactersThatCannotBeShownAreNamedByTheirCode) {
    // A, then U+202E, then "01", then U+200B.
    const std::string odd = "A\u202E01\u200B";
    std::string named = test::miniatureSchool().xml();
    // ">Aula A01<" is exactly 10 characters. It is replaced by a room name holding the two
    // characters.
    named.replace(named.find(">Aula A01<"), 10, ">Aula " + odd + "<");
    const struct {
        const char* what;
        std::string xml;
        int exitCode;
    } cases[] = {
        {"a name, told in a warning", named, 0},
        {"a key, which stops the export", test::miniatureSchool(odd).xml(), 1},
    };
    for (const auto& c : cases) {
        test::TempDir work;
        const std::filesystem::path seneca = work / "centro.xml";
        test::writeFile(seneca, c.xml);
        const std::string qtemp = (work / "QTEMP").string();
        std::filesystem::create_directory(qtemp);
        const auto result = quimbo({"exportar", seneca.string(), "--qtemp", qtemp,
                                    "--sin-comprobar-cursos", "--marcos", "M"});
        ASSERT_EQ(result.exitCode, c.exitCode) << c.what << ": " << result.err;
        std::vector<std::string> shown = {result.err};
        // Only a finished export writes the review page, so only the first case checks it.
        if (c.exitCode == 0) {
            shown.push_back(test::readFile(seneca.string() + ".revision-exportacion.html"));
        }
        for (const std::string& text : shown) {
            EXPECT_TRUE(contains(text, "A[U+202E]01[U+200B]")) << c.what << ": " << text;
            EXPECT_FALSE(contains(text, "\u202E")) << c.what;
            EXPECT_FALSE(contains(text, "\u200B")) << c.what;
        }
    }
}

TEST(Quimbo, RestaurarPutsBackTheTablesOfBeforeTheLastExport) {
    test::TempDir work;
    const std::string qtemp = (work / "QTEMP").string();
    std::filesystem::create_directory(qtemp);
    // On a folder with nothing kept, restaurar exits 0 and says so on the error output.
    const auto nothing = quimbo({"restaurar", "--qtemp", qtemp});
    EXPECT_EQ(nothing.exitCode, 0);
    EXPECT_TRUE(contains(nothing.err, "No hay nada que restaurar en " + qtemp)) << nothing.err;

    test::writeTable(qtemp, "PROFT", {access::textField("VIEJA", 4)}, {{{"VIEJA", "mía"}}});
    // Lowercase name. The restore must bring the file back under this name.
    std::filesystem::rename(qtemp + "/PROFT.DBF", qtemp + "/proft.dbf");  // as Tempario names it
    // SOLUC.DBF is not one of the exported tables, so the restore leaves it as it is.
    test::writeFile(qtemp + "/SOLUC.DBF", "la solución de Tempario");
    const std::string before = test::readFile(qtemp + "/proft.dbf");
    const auto exported =
        quimbo({"exportar", kSample, "--qtemp", qtemp, "--niveles", kNiveles, "--marcos", "M,T"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string afterExport = test::readFile(qtemp + "/PROFT.DBF");

    const auto restored = quimbo({"restaurar", "--qtemp", qtemp});
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_TRUE(contains(restored.out, "antes de la exportación del")) << restored.out;
    // The old PROFT is back byte for byte.
    EXPECT_EQ(test::readFile(qtemp + "/proft.dbf"), before);
    for (const char* table : {"PERIODOS", "CURSOST", "ASIGNOMT", "ASIGNOMT2", "AULAT", "GRUPOST",
                              "ASIGT", "DIASHORAST"}) {
        EXPECT_FALSE(std::filesystem::exists(qtemp + "/" + table + ".DBF")) << table;
    }
    EXPECT_EQ(test::readFile(qtemp + "/SOLUC.DBF"), "la solución de Tempario");

    const auto again = quimbo({"restaurar", "--qtemp", qtemp});  // a restore can be undone
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(contains(again.out, "que había antes de reponer las anteriores, el ")) << again.out;
    EXPECT_EQ(test::readFile(qtemp + "/PROFT.DBF"), afterExport);
    // The export's tables are back, with GRUPOST's 24 rows.
    EXPECT_EQ(test::readRows(qtemp, "GRUPOST").size(), 24U);
}

// Undoing an export made into a folder without tables leaves it without tables, and says so; the
// moment of a step back is written with its whole year.
TEST(Quimbo, RestaurarSaysWhenItLeavesTheFolderWithoutTables) {
    test::TempDir work;
    const std::string qtemp = (work / "QTEMP").string();
    std::filesystem::create_directory(qtemp);
    // The export goes into an empty folder, so undoing it leaves no tables.
    ASSERT_EQ(
        quimbo({"exportar", kSample, "--qtemp", qtemp, "--niveles", kNiveles, "--marcos", "M,T"})
            .exitCode,
        0);
    const auto emptied = quimbo({"restaurar", "--qtemp", qtemp});
    EXPECT_EQ(emptied.exitCode, 0) << emptied.err;
    EXPECT_TRUE(contains(emptied.out, "Se han quitado de " + qtemp +
                                          " las tablas de trabajo de Tempario: antes del cambio "
                                          "deshecho no había ninguna"))
        << emptied.out;
    EXPECT_FALSE(std::filesystem::exists(qtemp + "/PROFT.DBF"));
    const auto back = quimbo({"restaurar", "--qtemp", qtemp});
    // The regex requires a two-digit day and month, a four-digit year, and hours and minutes.
    EXPECT_TRUE(
        std::regex_search(back.out, std::regex("Se han repuesto en .* las tablas de "
                                               "trabajo de Tempario que había antes de "
                                               "reponer las anteriores, el "
                                               "\\d\\d/\\d\\d/\\d{4} a las \\d\\d:\\d\\d\\.")))
        << back.out;
    EXPECT_TRUE(std::filesystem::exists(qtemp + "/PROFT.DBF"));
}

// OneDrive's "OneDrive - <centro>\Escritorio\..." easily passes the classic limit of 260
// characters: the exchange folder and the Séneca file work at any length, and a run never says
// it finished when its tables are not there.
TEST(Quimbo, PathsLongerThanTheClassicLimitWork) {
    for (const SampleExpectations& sample : kSamples) {
        test::TempDir work;
        std::filesystem::path deep = work.path();
        // Appends the segment until the path has at least 300 characters.
        while (deep.string().size() < 300) {
            deep /= "OneDrive - Centro de Enseñanza Secundaria";
        }
        const std::filesystem::path qtemp = deep / "QTEMP";
        std::filesystem::create_directories(qtemp);
        const std::filesystem::path seneca = deep / sample.school.file;
        test::writeFile(seneca, test::readFile(sample.school.source()));
        const auto exported =
            quimbo({"exportar", seneca.string(), "--qtemp", qtemp.string(), "--niveles",
                    sample.school.levelsFile(), "--marcos", sample.school.bothFrames});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        EXPECT_EQ(test::readRows(qtemp, "GRUPOST").size(), sample.units);
        const auto soluc =
            test::runProgram({std::string(QUIMBO_BIN_DIR) + "/soluc_simulada", qtemp.string()});
        ASSERT_EQ(soluc.exitCode, 0) << soluc.err;
        const auto imported = quimbo({"importar", seneca.string(), "--qtemp", qtemp.string()});
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        const std::filesystem::path horarios =
            deep / (std::string("ResultadoQuimbo") + sample.school.file);
        // The HORARIOS file was written in full under the long path.
        EXPECT_TRUE(contains(test::readFile(horarios), "modulo=\"HORARIOS\" tipo=\"I\""));
        std::filesystem::path page = horarios;  // a path's wide name, never its narrow one
        page += ".revision.html";
        EXPECT_FALSE(test::readFile(page).empty());
    }
}

TEST(Quimbo, ListingCommandsPrintTemplates) {
    const struct {
        std::string firstCourse;
        std::string frames;
    } listed[] = {
        {"23301;1º de Educación Secundaria Obligatoria;ESO;1\n",
         "105221;Horario regular de mañana;;;7\n105222;Horario de tarde;;;5\n"},
        {"6001;1º de Educ. Secundaria Obligatoria;ESO;1\n",
         "M;Jornada de mañana;15/09/2026;22/06/2027;6\nT;Jornada de "
         "tarde;15/09/2026;22/06/2027;4\n"},
    };
    for (std::size_t i = 0; i < std::size(listed); ++i) {
        test::TempDir qtemp;
        const std::string school = test::kSampleSchools[i].source();
        const auto courses = quimbo({"cursos", school, "--qtemp", qtemp.path().string()});
        ASSERT_EQ(courses.exitCode, 0) << courses.err;
        // The header "CLAVE;ESTUD;NIVEL;CURSO\n" has 24 characters, with its newline at index 23.
        // Searching from 30 finds the end of the first course line, so the header and that course
        // are compared together.
        EXPECT_EQ(courses.out.substr(0, courses.out.find('\n', 30) + 1),
                  "CLAVE;ESTUD;NIVEL;CURSO\n" + listed[i].firstCourse);
        const auto frames = quimbo({"marcos", school});
        ASSERT_EQ(frames.exitCode, 0) << frames.err;
        // The first school's frames list INICIO and FIN empty.
        EXPECT_EQ(frames.out, "CODIGO;NOMBRE;INICIO;FIN;TRAMOS\n" + listed[i].frames);
    }
    const auto help = quimbo({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(contains(help.out, "Códigos de salida"));
    EXPECT_TRUE(contains(help.out, "--niveles-propuestos"));
    EXPECT_TRUE(contains(help.out, "quimbo cursos ARCHIVO.xml [--qtemp DIR]"));
}

// GRUPOST as a reader that nobody here wrote sees it.
std::string unitsOf(const std::string& qtemp) {
    // EXPECT rather than ASSERT, because a function that returns a value cannot use gtest's
    // ASSERT.
    const auto groups = test::runPythonScript("dump_dbf.py", {qtemp + "/GRUPOST.DBF"});
    EXPECT_EQ(groups.exitCode, 0) << groups.err;
    return groups.out;
}

TEST(Quimbo, TheSampleSchoolsExportWithTheProposedLevelsAlone) {
    QUIMBO_NEEDS_INDEPENDENT_READER();
    // One line per sample school, ending in CRLF, as the remembered file writes it.
    const std::string rememberedBachillerato[] = {
        "123410;1º de Bachillerato (Ciencias y Tecnología);BCT;1\r\n",
        "6101;1º de Bachillerato (Ciencias y Tecnología);BCT;1\r\n"};
    for (std::size_t i = 0; i < std::size(test::kSampleSchools); ++i) {
        const test::SampleSchool& school = test::kSampleSchools[i];
        SCOPED_TRACE(school.name);
        test::TempDir work;
        const std::string seneca = (work / school.file).string();
        std::filesystem::copy_file(school.source(), seneca);
        const std::string proposed = (work / "propuestos").string();
        const std::string answered = (work / "respondidos").string();
        std::filesystem::create_directory(proposed);
        std::filesystem::create_directory(answered);

        // The template is the sample school's own answers, proposed from the course names.
        const auto listed = quimbo({"cursos", seneca, "--qtemp", proposed});
        ASSERT_EQ(listed.exitCode, 0) << listed.err;
        // The proposals made from course names equal the school's own levels file.
        EXPECT_EQ(listed.out, test::readFile(school.levelsFile()));

        // One export by proposals and one by the levels file go into separate folders, so their
        // GRUPOST outputs can be compared.
        const auto byProposals = quimbo({"exportar", seneca, "--qtemp", proposed,
                                         "--niveles-propuestos", "--marcos", school.firstFrame});
        ASSERT_EQ(byProposals.exitCode, 0) << byProposals.err;
        const auto byAnswers = quimbo({"exportar", seneca, "--qtemp", answered, "--niveles",
                                       school.levelsFile(), "--marcos", school.firstFrame});
        ASSERT_EQ(byAnswers.exitCode, 0) << byAnswers.err;
        EXPECT_TRUE(contains(unitsOf(proposed), "[\"BHC2B\", \"\", \"BHC\", \"2\""));
        EXPECT_EQ(unitsOf(proposed), unitsOf(answered));

        // The finished run remembered its answers beside the tables, readable as --niveles.
        const std::string remembered = proposed + "/TransQuimboSeneca-niveles-recordados.csv";
        // The remembered file starts with the UTF-8 byte order mark.
        EXPECT_EQ(test::readFile(remembered).substr(0, 3), "\xEF\xBB\xBF");
        EXPECT_TRUE(contains(test::readFile(remembered), rememberedBachillerato[i]));
    }
}

TEST(Quimbo, AnswersGivenOnceAreProposedByTheNextExport) {
    test::TempDir work;
    const std::string qtemp = (work / "QTEMP").string();
    std::filesystem::create_directory(qtemp);
    // The school prefers BCIEN to BCT: --niveles corrects one proposal, the others stay.
    test::writeFile(work / "correccion.csv", "CLAVE;NIVEL;CURSO\n6101;BCIEN;1\n");
    const auto corrected =
        quimbo({"exportar", kSample, "--qtemp", qtemp, "--niveles-propuestos", "--niveles",
                (work / "correccion.csv").string(), "--marcos", "M"});
    ASSERT_EQ(corrected.exitCode, 0) << corrected.err;
    // NIVEL in CURSOST row order: 6101 becomes BCIEN while 6102 keeps BCT.
    EXPECT_EQ(test::readColumn(qtemp, "CURSOST", "NIVEL"),
              (std::vector<std::string>{"ESO", "ESO", "ESO", "ESO", "BCIEN", "BCT", "BHC", "BHC"}));

    // Each course is proposed as the finished run left it.
    const auto listed = quimbo({"cursos", kSample, "--qtemp", qtemp});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_TRUE(contains(listed.out, "6101;1º de Bachillerato (Ciencias y Tecnología);BCIEN;1\n"));
    EXPECT_TRUE(contains(listed.out, "6102;2º de Bachillerato (Ciencias y Tecnología);BCT;2\n"));

    // Without --niveles-propuestos only what --niveles says counts, as before.
    const auto unanswered = quimbo({"exportar", kSample, "--qtemp", qtemp, "--marcos", "M"});
    // Without proposals or a levels file, no course has an answer, so the run ends with exit 3.
    EXPECT_EQ(unanswered.exitCode, 3) << unanswered.err;
}

TEST(Quimbo, AProposalWithoutGradeStillFailsTheCheck) {
    test::TempDir work;
    const auto file = work / "centro.xml";
    // Adds course 6002 "Aula de Apoyo" to the miniature school.
    test::writeFile(file, test::miniatureSchool()
                              .group("CURSOS_DEL_CENTRO", {{{"X", "6002"}, {"D", "Aula de Apoyo"}}})
                              .xml());
    const std::string qtemp = (work / "QTEMP").string();
    std::filesystem::create_directory(qtemp);
    const auto result =
        quimbo({"exportar", file.string(), "--qtemp", qtemp, "--niveles-propuestos"});
    // 6002's proposal lacks a grade, so the course is listed as missing data and the run ends with
    // exit 3. 6001 is not listed.
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_TRUE(contains(result.err, "  6002;Aula de Apoyo\n")) << result.err;
    EXPECT_FALSE(contains(result.err, "6001;")) << result.err;
    // The refused run leaves neither CURSOST nor a remembered answers file.
    EXPECT_FALSE(std::filesystem::exists(qtemp + "/CURSOST.DBF"));
    EXPECT_FALSE(std::filesystem::exists(qtemp + "/TransQuimboSeneca-niveles-recordados.csv"));
}

}  // namespace
}  // namespace quimbo::cli
