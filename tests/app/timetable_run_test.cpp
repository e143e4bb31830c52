/*
 * Checks runTimetableExport from start to end. Each test first builds a Séneca file and the
 * working tables from it with a real export run (prepareSchool), and then usually replaces SOLUC.
 * It then drives the timetable run through a ScriptedSeam and checks the HORARIOS file, the review
 * page, the messages, the finished-run record and ProcessState. The HORARIOS file is named
 * "ResultadoQuimbo" plus the Séneca file's name, and the page adds ".revision.html" to that. The
 * run stamps the moment into fecha, so comparisons go through withoutFecha. Injected create and
 * write faults and recorded disk steps test how the outputs replace earlier ones.
 */
#include "app/timetable_run.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "app/export_run.hpp"
#include "common/error.hpp"
#include "export/export_fixture.hpp"
#include "support/error_of.hpp"
#include "support/injected_fault.hpp"
#include "support/scripted_seam.hpp"
#include "support/seneca_builder.hpp"
#include "text/codepage.hpp"
#include "timetable/review.hpp"
#include "timetable/timetable_fixture.hpp"

namespace quimbo::app {
namespace {

// Built once and shared. prepareSchool puts it after its declaration and a comment, and the
// outside-the-root test writes the Séneca file again around it.
const std::string kSchoolBody = test::miniatureSchool("Ñ1").xml("");

// The seam and state are for the timetable run under test. prepareSchool uses its own, so the
// export run leaves nothing in them.
struct TimetableRunTest : ::testing::Test {
    // qtemp is the exchange directory that holds the Séneca file, the working tables and every
    // output.
    test::ExportFixture fixture;
    test::ScriptedSeam seam;
    ProcessState state;

    // The export run and the timetable run both get this, so the second reads the tables the first
    // wrote.
    Environment environment() const { return {fixture.qtemp.path(), fixture.program.path()}; }

    // The Séneca file, the working tables from it and a SOLUC of two placed rows.
    std::string prepareSchool(const std::string& declaration, bool latin1) {
        // The comment sits between the declaration and the root. The expected output keeps only
        // the declaration, so this also checks that nodes outside the root are dropped.
        const std::string body = declaration + "\n<!-- Exportación de Séneca -->" + kSchoolBody;
        const auto path = fixture.qtemp / "centro.xml";
        // With latin1 the whole text, "Ñ" and "é" included, is written as single-byte CP1252 to
        // match an ISO-8859-1 declaration.
        test::writeFile(path, latin1 ? text::utf8ToCp1252(body) : body);
        test::ScriptedSeam exportSeam;
        exportSeam.files = {path.string()};
        // Every course is answered as ESO 1, so the export run finishes without a real dialog.
        exportSeam.courses.then(test::everyCourseAs("ESO", "1"));
        ProcessState exportState;
        // The export run fills qtemp with PERIODOS, AULAT, CURSOST and the other working tables.
        // Several tests then remove or rewrite one of them.
        EXPECT_EQ(runExport(exportState, exportSeam, environment()), RunOutcome::Finished);
        // Two rows for JGP. The day 1 row has subject, group and room Ñ1 and becomes ACTIVIDAD_1
        // with all its Séneca codes. The day 2 row has only ASIG "1" and becomes ACTIVIDAD_2 with
        // empty X_DEPENDENCIA, X_UNIDAD, X_OFERTAMATRIG and X_MATERIAOMG.
        test::writeTable(
            fixture.qtemp.path(), "SOLUC", test::solucFields(),
            {{{"PROF", "JGP"},
              {"DIA", "1"},
              {"HORA", "1"},
              {"MARCO", "0"},
              {"ASIG", "LCL"},
              {"CODGRUPO", "ESO1A"},
              {"AULA", "Ñ1"}},
             {{"PROF", "JGP"}, {"DIA", "2"}, {"HORA", "1"}, {"MARCO", "0"}, {"ASIG", "1"}}});
        return path.string();
    }
    // For "centro.xml" this is qtemp/ResultadoQuimbocentro.xml.
    std::filesystem::path output() const { return fixture.qtemp / "ResultadoQuimbocentro.xml"; }
};

std::string withoutFecha(const std::string& xml) {
    // Every fecha attribute becomes fecha="F", whatever it held, so two runs made at different
    // moments compare equal.
    return std::regex_replace(xml, std::regex("fecha=\"[^\"]*\""), "fecha=\"F\"");
}

// The HORARIOS document after the declaration line, with a trailing newline. It has one teacher
// group (registros="1") holding the two activities made from prepareSchool's SOLUC rows. The empty
// codes of ACTIVIDAD_2 are self-closing elements.
const std::string kExpectedBody =
    "<SERVICIO modulo=\"HORARIOS\" tipo=\"I\" autor=\"TEMPARIO\" fecha=\"F\"><BLOQUE_DATOS>"
    "<grupo_datos seq=\"ANNO_ACADEMICO\"><dato nombre_dato=\"C_ANNO\">2026</dato></grupo_datos>"
    "<grupo_datos seq=\"HORARIOS_REGULARES\" registros=\"1\">"
    "<grupo_datos seq=\"HORARIO_REGULAR_PROFESOR_1\" registros=\"2\">"
    "<dato nombre_dato=\"X_EMPLEADO\">100</dato><dato nombre_dato=\"F_TOMAPOS\">01/09/2010</dato>"
    "<grupo_datos seq=\"ACTIVIDAD_1\"><dato nombre_dato=\"N_DIASEMANA\">1</dato>"
    "<dato nombre_dato=\"X_TRAMO\">101</dato><dato nombre_dato=\"X_DEPENDENCIA\">Ñ1</dato>"
    "<dato nombre_dato=\"X_UNIDAD\">700000</dato><dato nombre_dato=\"X_OFERTAMATRIG\">6001</dato>"
    "<dato nombre_dato=\"X_MATERIAOMG\">400000</dato>"
    "<dato nombre_dato=\"F_INICIO\">15/09/2026</dato><dato nombre_dato=\"F_FIN\">22/06/2027</dato>"
    "<dato nombre_dato=\"N_HORINI\">480</dato><dato nombre_dato=\"N_HORFIN\">540</dato>"
    "<dato nombre_dato=\"X_ACTIVIDAD\">1</dato></grupo_datos>"
    "<grupo_datos seq=\"ACTIVIDAD_2\"><dato nombre_dato=\"N_DIASEMANA\">2</dato>"
    "<dato nombre_dato=\"X_TRAMO\">101</dato><dato nombre_dato=\"X_DEPENDENCIA\"/>"
    "<dato nombre_dato=\"X_UNIDAD\"/><dato nombre_dato=\"X_OFERTAMATRIG\"/>"
    "<dato nombre_dato=\"X_MATERIAOMG\"/>"
    "<dato nombre_dato=\"F_INICIO\">15/09/2026</dato><dato nombre_dato=\"F_FIN\">22/06/2027</dato>"
    "<dato nombre_dato=\"N_HORINI\">480</dato><dato nombre_dato=\"N_HORFIN\">540</dato>"
    "<dato nombre_dato=\"X_ACTIVIDAD\">1</dato></grupo_datos>"
    "</grupo_datos></grupo_datos></BLOQUE_DATOS></SERVICIO>\n";

// A Latin-1 Séneca file gives a Latin-1 HORARIOS file: same declaration, the whole body in CP1252.
// Outside host mode the run disables the buttons, sets resultado to 1 and does not close the
// window.
TEST_F(TimetableRunTest, WritesTheWholeDocumentInTheInputsEncoding) {
    seam.files = {prepareSchool("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", true)};
    EXPECT_EQ(runTimetableExport(state, seam, environment()), RunOutcome::Finished);
    EXPECT_EQ(
        withoutFecha(test::readFile(output())),
        text::utf8ToCp1252("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + kExpectedBody));
    EXPECT_EQ(seam.messages, std::vector<std::string>{"Proceso finalizado"});
    EXPECT_EQ(state.resultado, 1);
    EXPECT_TRUE(seam.buttonsDisabled);
    EXPECT_EQ(seam.closes, 0);
}

// Without a declaration in the input the output has none either, and its bytes are the UTF-8
// expected body.
TEST_F(TimetableRunTest, WithoutDeclarationTheOutputIsUtf8) {
    seam.files = {prepareSchool("", false)};
    // In host mode the run closes the window at its end: closes is 1 here against 0 in the
    // previous test.
    state.enterHostMode();
    EXPECT_EQ(runTimetableExport(state, seam, environment()), RunOutcome::Finished);
    EXPECT_EQ(withoutFecha(test::readFile(output())), kExpectedBody);
    EXPECT_EQ(seam.closes, 1);
}

// Whatever stands outside the Séneca file's root (a document type that names outside files, a
// style sheet, comments) stays out of the HORARIOS file: it carries the declaration and our root.
TEST_F(TimetableRunTest, NothingOutsideTheSenecaRootReachesTheOutput) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    // Each case puts its text before the root, after it, or both. The expected output is the same
    // for all of them.
    const Case cases[] = {
        {"document type with an internal subset",
         "<!DOCTYPE SERVICIO SYSTEM \"http://example.invalid/evil.dtd\" "
         "[ <!ENTITY x SYSTEM \"file:///etc/passwd\"> <!ENTITY y \"texto\"> ]>",
         ""},
        {"style sheet",
         "<?xml-stylesheet type=\"text/xsl\" href=\"http://example.invalid/a.xsl\"?>", ""},
        {"comment before the root", "<!-- antes -->", ""},
        {"comment and instruction after the root", "", "<!-- despues --><?fin?>"},
        {"all of them", "<!DOCTYPE SERVICIO [ <!ENTITY y \"texto\"> ]><!-- a --><?b?>",
         "<!-- c -->"},
    };
    // The tables are built once. Each case below writes only the Séneca file again and keeps those
    // tables.
    const std::string senecaFile = prepareSchool(declaration, true);
    // The declaration says ISO-8859-1, so the body is written in CP1252 as well.
    const std::string body = text::utf8ToCp1252(kSchoolBody);
    for (const Case& c : cases) {
        test::writeFile(senecaFile, declaration + "\n" + c.before + "\n" + body + "\n" + c.after);
        // A fresh seam and state per case, so messages, closes and resultado from an earlier case
        // cannot make a later one pass.
        test::ScriptedSeam fresh;
        fresh.files = {senecaFile};
        ProcessState freshState;
        // ASSERT ends the whole test at the first case that does not finish, since its output
        // would be stale.
        ASSERT_EQ(runTimetableExport(freshState, fresh, environment()), RunOutcome::Finished)
            << c.what;
        EXPECT_EQ(withoutFecha(test::readFile(output())),
                  text::utf8ToCp1252(declaration + "\n" + kExpectedBody))
            << c.what;
    }
}

// A missing PERIODOS.DBF gives PeriodosMissing and one message. Nothing is written, the buttons
// stay enabled, resultado stays 0, and the cursor is recorded as set true and then false.
TEST_F(TimetableRunTest, MissingPeriodosSaysSoAndWritesNothing) {
    seam.files = {prepareSchool("", false)};
    // prepareSchool's export created it; removing it afterwards is what makes it missing.
    std::filesystem::remove(fixture.qtemp / "PERIODOS.DBF");
    EXPECT_EQ(runTimetableExport(state, seam, environment()), RunOutcome::PeriodosMissing);
    EXPECT_EQ(seam.messages,
              std::vector<std::string>{
                  "ATENCIÓN - PERIODOS.DBF No encontrado - Importe de nuevo XML de SÉNECA."});
    EXPECT_FALSE(std::filesystem::exists(output()));
    EXPECT_FALSE(seam.buttonsDisabled);
    EXPECT_EQ(state.resultado, 0);
    EXPECT_EQ(seam.cursor, (std::vector<bool>{true, false}));
}

// Tables made from a file without the school year's dates, or emptied in Tempario: no activity
// goes to Séneca without them.
TEST_F(TimetableRunTest, APeriodWithoutDatesStopsTheRunBeforeAnyWriting) {
    // A date of a single blank counts as missing, like an empty one. Each case expects the message
    // naming exactly which dates are absent.
    const struct {
        std::string start;
        std::string end;
        const char* named;
    } cases[] = {
        {"", "22/06/2027", "no tiene la fecha de inicio del curso escolar"},
        {"15/09/2026", " ", "no tiene la fecha de fin del curso escolar"},
        {"", "", "no tiene ni la fecha de inicio ni la de fin del curso escolar"},
    };
    seam.files = {prepareSchool("", false)};
    for (const auto& c : cases) {
        // PERIODOS is written again each pass with year 2026 and the case's dates. The other
        // tables stay as prepareSchool left them.
        test::writeTable(fixture.qtemp.path(), "PERIODOS", tempario::periodosFields(),
                         {{{"CURSOANNO", "2026"}, {"F_INICIO", c.start}, {"F_FIN", c.end}}});
        // Set again before every run so each pass chooses the Séneca file.
        seam.files = {(fixture.qtemp / "centro.xml").string()};
        // errorOf runs the lambda and returns the text of the error it throws.
        const std::string error =
            test::errorOf([&] { runTimetableExport(state, seam, environment()); });
        EXPECT_TRUE(test::mentions(error, c.named)) << error;
        EXPECT_TRUE(test::mentions(error, "No se ha escrito ningún archivo.")) << error;
        EXPECT_FALSE(std::filesystem::exists(output()));
    }
}

// A run that throws after the tables were read keeps the earlier HORARIOS file byte for byte, with
// resultado 0 and the buttons enabled.
TEST_F(TimetableRunTest, AFailedRunLeavesAnEarlierOutputIntact) {
    seam.files = {prepareSchool("", false)};
    test::writeFile(output(), "resultado anterior");
    // A DIASHORAST row whose HORADESDE is "9:5" is what makes this run throw Error.
    test::writeTable(fixture.qtemp.path(), "DIASHORAST", tempario::diashorastFields(),
                     {{{"DIHO", "11"}, {"MARCO", "0"}, {"HORADESDE", "9:5"}}});
    EXPECT_THROW(runTimetableExport(state, seam, environment()), Error);
    EXPECT_EQ(test::readFile(output()), "resultado anterior");
    EXPECT_EQ(state.resultado, 0);
    EXPECT_FALSE(seam.buttonsDisabled);
}

// Losing a working table after the export gives an error that names the file, and no output.
TEST_F(TimetableRunTest, AMissingWorkingTableIsNamedAndNothingIsWritten) {
    seam.files = {prepareSchool("", false)};
    std::filesystem::remove(fixture.qtemp / "AULAT.DBF");
    EXPECT_TRUE(test::mentions(
        test::errorOf([&] { runTimetableExport(state, seam, environment()); }), "AULAT.DBF"));
    EXPECT_FALSE(std::filesystem::exists(output()));
}

// A file whose data block holds only a group with "26", no teachers, and CURSOST, AULAT and
// PERIODOS with no rows. A PERIODOS without rows does not stop this run, unlike a row without
// dates earlier.
TEST_F(TimetableRunTest, EmptyTablesAndAShortYear) {
    const auto path = fixture.qtemp / "corto.xml";
    test::writeFile(path,
                    "<SERVICIO><BLOQUE_DATOS><grupo_datos seq=\"A\"><dato>26</dato>"
                    "</grupo_datos></BLOQUE_DATOS></SERVICIO>");
    test::SmallSchool school;
    // SmallSchool without its teachers, written over qtemp before the three tables are emptied.
    school.proft.clear();
    school.write(fixture.qtemp.path());
    test::writeTable(fixture.qtemp.path(), "CURSOST", tempario::cursostFields(), {});
    test::writeTable(fixture.qtemp.path(), "AULAT", tempario::aulatFields(), {});
    test::writeTable(fixture.qtemp.path(), "PERIODOS", tempario::periodosFields(), {});
    seam.files = {path.string()};
    EXPECT_EQ(runTimetableExport(state, seam, environment()), RunOutcome::Finished);
    // The output name follows the Séneca file: "corto.xml" gives ResultadoQuimbocorto.xml.
    const std::string written = test::readFile(fixture.qtemp / "ResultadoQuimbocorto.xml");
    // C_ANNO takes the first element's text as it stands: "26" stays "26".
    EXPECT_NE(written.find("<dato nombre_dato=\"C_ANNO\">26</dato>"), std::string::npos);
    // With no teacher, HORARIOS_REGULARES is a self-closing element with registros="0".
    EXPECT_NE(written.find("<grupo_datos seq=\"HORARIOS_REGULARES\" registros=\"0\"/>"),
              std::string::npos)
        << written;
}

// The year comes from the first element inside BLOQUE_DATOS. Comments and processing instructions
// before it are skipped, whatever their number and order.
TEST_F(TimetableRunTest, TheYearIsTheFirstElementOfTheDataBlock) {
    test::SmallSchool{}.write(fixture.qtemp.path());
    test::writeTable(fixture.qtemp.path(), "CURSOST", tempario::cursostFields(), {});
    test::writeTable(fixture.qtemp.path(), "AULAT", tempario::aulatFields(), {});
    test::writeTable(
        fixture.qtemp.path(), "PERIODOS", tempario::periodosFields(),
        {{{"CURSOANNO", "2026"}, {"F_INICIO", "15/09/2026"}, {"F_FIN", "22/06/2027"}}});
    const std::string year = "<grupo_datos seq=\"ANNO\"><dato>2026</dato></grupo_datos>";
    // Three mixes of leading nodes: one comment, one instruction, and several interleaved.
    for (const std::string& before :
         {std::string("<!-- exportado de Séneca -->"), std::string("<?origen seneca?>"),
          std::string("<!-- uno --><?dos?><!-- tres -->")}) {
        // The same path each pass: the file is overwritten, and its output ResultadoQuimboanno.xml
        // with it.
        const auto path = fixture.qtemp / "anno.xml";
        test::writeFile(path,
                        "<SERVICIO><BLOQUE_DATOS>" + before + year + "</BLOQUE_DATOS></SERVICIO>");
        test::ScriptedSeam fresh;
        fresh.files = {path.string()};
        ProcessState freshState;
        EXPECT_EQ(runTimetableExport(freshState, fresh, environment()), RunOutcome::Finished);
        const std::string written = test::readFile(fixture.qtemp / "ResultadoQuimboanno.xml");
        // On failure the input's leading nodes and the first 300 characters of the output are
        // printed.
        EXPECT_NE(written.find("<dato nombre_dato=\"C_ANNO\">2026</dato>"), std::string::npos)
            << before << "\n"
            << written.substr(0, 300);
    }
}

// The message that ends the run says where the HORARIOS file is and what the review found, and
// hands the front end the page; the page opens with the academic year and when it was made.
TEST_F(TimetableRunTest, TheResultSaysWhereTheFileIsAndWhatToCorrect) {
    seam.files = {prepareSchool("", false)};
    EXPECT_EQ(runTimetableExport(state, seam, environment()), RunOutcome::Finished);
    // showFinished is called exactly once, with the text, the page path and the findings.
    ASSERT_EQ(seam.finished.size(), 1U);
    const FinishedRun& finished = seam.finished.front();
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // "Proceso finalizado".
    EXPECT_EQ(finished.text.rfind("Proceso finalizado\n", 0), 0U) << finished.text;
    EXPECT_NE(finished.text.find("Archivo HORARIOS para Séneca:\n" + output().string()),
              std::string::npos)
        << finished.text;
    EXPECT_NE(finished.text.find("\n\nLa revisión no ha encontrado nada que corregir."),
              std::string::npos)
        << finished.text;
    // The page sits beside the HORARIOS file, under its name plus ".revision.html".
    const auto page = fixture.qtemp / "ResultadoQuimbocentro.xml.revision.html";
    EXPECT_EQ(finished.reviewPage, std::optional(page));
    EXPECT_FALSE(finished.stepBack);  // a timetable export replaces no working table
    // The moment with its whole year, whatever the regional settings; the page named too.
    EXPECT_TRUE(std::regex_search(
        test::readFile(page),
        std::regex(
            "Curso 2026/2027 · Revisión hecha el \\d\\d/\\d\\d/\\d{4} a las \\d\\d:\\d\\d<")));
    EXPECT_NE(finished.text.find("Página de revisión:\n" + page.string()), std::string::npos)
        << finished.text;
}

// The run writes the page as its one pass over the teachers goes, each week put aside until the
// findings of all of them head the page: byte for byte the page of the whole review, with a
// teacher of many findings, a teacher without lessons, a lost and an unplaced row, and rooms by
// their names; and nothing put aside stays behind.
TEST_F(TimetableRunTest, TheReviewPageIsByteForByteThePageOfTheWholeReview) {
    seam.files = {prepareSchool("", false)};
    test::SmallSchool school;
    // One more row, for teacher O'B, added to SmallSchool's SOLUC. Writing the school replaces the
    // tables of prepareSchool's run, so the review below sees three teachers.
    school.soluc.push_back({{"PROF", "O'B"},
                            {"DIA", "1"},
                            {"HORA", "2"},
                            {"MARCO", "0"},
                            {"ASIG", "MAT"},
                            {"CODGRUPO", "ESO1A"},
                            {"AULA", "Ñ1"}});
    school.write(fixture.qtemp.path());
    EXPECT_EQ(runTimetableExport(state, seam, environment()), RunOutcome::Finished);

    const auto page = fixture.qtemp / "ResultadoQuimbocentro.xml.revision.html";
    const std::string written = test::readFile(page);
    const std::string madeAt = "Revisión hecha el ";
    const auto at = written.find(madeAt);
    ASSERT_NE(at, std::string::npos);
    // The date text between "Revisión hecha el " and the next "</p>" is cut out, so the
    // independent review renders the same moment. "Revisión hecha el X</p>" gives fecha "X".
    const std::string fecha =
        written.substr(at + madeAt.size(), written.find("</p>", at) - at - madeAt.size());
    std::string whole;
    {
        // The braces close the tables and AULAT before the comparison and the scan for leftover
        // files.
        test::OpenTimetableTables open(fixture.qtemp.path());
        access::Table aulat(fixture.qtemp.path(), "AULAT");
        aulat.open();
        // The same review, made in one go over the same tables. AULAT lets rooms appear by their
        // names.
        const timetable::Review review = timetable::reviewTimetables(open.tables, &aulat);
        ASSERT_EQ(review.teachers.size(), 3U);
        ASSERT_FALSE(review.teachers.front().lessons.empty());
        // The header text and the {year range, moment} pair the run is expected to have used.
        whole = timetable::reviewAsHtml(review, "Archivo para Séneca: ResultadoQuimbocentro.xml",
                                        {"2026/2027", fecha});
    }
    EXPECT_EQ(written, whole);
    EXPECT_NE(written.find("· Aula Ñ1</div>"), std::string::npos);
    // Weeks put aside during the run live in .tmp files. Any still in qtemp means the run left
    // them behind.
    for (const auto& entry : std::filesystem::directory_iterator(fixture.qtemp.path())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

// The page that could not be written is neither handed on nor pointed to, and the message says
// why; what the review found is still said. The file system refuses the page itself, its
// temporary, or the scratch file of the weeks put aside for it.
TEST_F(TimetableRunTest, AReviewPageThatCannotBeWrittenIsNotLeftFromAnEarlierRun) {
    const std::string school = prepareSchool("", false);
    // Only two SOLUC rows, a JGP row with just ASIG and a ZZZ row. The findings checked below come
    // from these.
    test::writeTable(fixture.qtemp.path(), "SOLUC", test::solucFields(),
                     {{{"PROF", "JGP"}, {"DIA", "2"}, {"HORA", "1"}, {"MARCO", "0"}, {"ASIG", "1"}},
                      {{"PROF", "ZZZ"}, {"DIA", "1"}, {"HORA", "1"}, {"MARCO", "0"}}});
    const auto page = fixture.qtemp / "ResultadoQuimbocentro.xml.revision.html";
    // named(part) builds a create fault that refuses, with no_space_on_device, any file whose name
    // contains part, and allows every other file.
    const auto named = [](const std::string& part) {
        return [part](const std::filesystem::path& path) {
            return path.filename().string().find(part) != std::string::npos
                       ? std::make_error_code(std::errc::no_space_on_device)
                       : std::error_code();
        };
    };
    struct Case {
        const char* what;
        bool fullOnWrite;  // the page's write meets a full disk
        std::function<std::error_code(const std::filesystem::path&)> creating;
        std::string why;
    };
    // The first case fails the page's own write. The second refuses creating the page's temporary,
    // and the same error is then said as "no admite más archivos". The third refuses the scratch
    // file of the weeks put aside.
    const Case cases[] = {
        {"full disk", true, {}, ": el disco está lleno."},
        {"no more files", false, named(".revision.html."), ": el disco no admite más archivos"},
        {"weeks put aside", false, named(".revision.html-aparte."), ": el disco está lleno."},
    };
    for (const Case& c : cases) {
        // An earlier page is put back each pass. The run must remove it even when the new page
        // fails.
        test::writeFile(page, "la revisión de ayer");
        test::ScriptedSeam fresh;
        fresh.files = {school};
        ProcessState freshState;
        {
            // Only a path ending in ".revision.html" fails, the page itself and not its temporary,
            // and only in the first case.
            test::InjectedWriteFault full([&c](const std::filesystem::path& path, std::uint64_t) {
                return c.fullOnWrite && path.filename().string().ends_with(".revision.html");
            });
            // An empty std::function in the first case is passed as is; that case relies on the
            // write fault alone.
            test::InjectedCreateFault refused(c.creating);
            EXPECT_EQ(runTimetableExport(freshState, fresh, environment()), RunOutcome::Finished)
                << c.what;
        }
        // The page's failure does not touch the HORARIOS file: it is written in every case.
        EXPECT_TRUE(std::filesystem::exists(output())) << c.what;
        EXPECT_FALSE(std::filesystem::exists(page)) << c.what;
        // First the explanation, then the usual end message.
        ASSERT_EQ(fresh.messages.size(), 2U) << c.what;
        // Only the start is fixed: the message names the page twice and ends with the case's
        // reason.
        EXPECT_EQ(fresh.messages[0].rfind("El archivo HORARIOS se ha escrito, pero no la página "
                                          "de revisión " +
                                              page.string() + ": No se puede escribir el archivo " +
                                              page.string() + c.why,
                                          0),
                  0U)
            << c.what << ": " << fresh.messages[0];
        EXPECT_EQ(fresh.messages[1], "Proceso finalizado") << c.what;
        ASSERT_EQ(fresh.finished.size(), 1U) << c.what;
        // No page path is handed on, but the findings still are.
        EXPECT_FALSE(fresh.finished.front().reviewPage) << c.what;
        EXPECT_EQ(fresh.finished.front().reviewFindings,
                  "La revisión ha encontrado 1 clase que corregir (les falta algún dato de Séneca "
                  "o no llegarán a Séneca).")
            << c.what;
        EXPECT_EQ(fresh.finished.front().text.find("página de revisión"), std::string::npos)
            << c.what << ": " << fresh.finished.front().text;
    }
}

// The HORARIOS file never waits for the review: the earlier page goes, the new file takes the
// earlier one's place, and only then does the review put the teachers' weeks aside for the page;
// those are gone before the message that ends the run shows.
TEST_F(TimetableRunTest, TheHorariosFileIsInPlaceBeforeTheReviewBegins) {
    // When the end message shows, it lists every .tmp file still in qtemp, then behaves like the
    // base seam.
    struct LookingSeam : test::ScriptedSeam {
        std::filesystem::path folder;
        std::vector<std::filesystem::path> leftAtTheEnd;
        bool showFinished(const FinishedRun& run) override {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                if (entry.path().extension() == ".tmp") {
                    leftAtTheEnd.push_back(entry.path());
                }
            }
            return test::ScriptedSeam::showFinished(run);
        }
    } looking;
    looking.folder = fixture.qtemp.path();
    looking.files = {prepareSchool("", false)};
    const auto page = fixture.qtemp / "ResultadoQuimbocentro.xml.revision.html";
    // Earlier outputs exist, so the order in which they are removed and replaced can be checked.
    test::writeFile(output(), "resultado anterior");
    test::writeFile(page, "la revisión de ayer");
    std::optional<std::string> horariosWhenWeeksBegin;
    bool pageWhenWeeksBegin = true;
    std::vector<platform::DiskEvent> steps;
    {
        // Refuses nothing. It only watches, and at the creation of the weeks' scratch file it
        // records the HORARIOS content and whether the earlier page still exists.
        test::InjectedCreateFault looks([&](const std::filesystem::path& path) {
            if (path.filename().string().find(".revision.html-aparte.") != std::string::npos) {
                horariosWhenWeeksBegin = test::readFile(output());
                pageWhenWeeksBegin = std::filesystem::exists(page);
            }
            return std::error_code();
        });
        // Records every remove and move the run makes, until it goes out of scope.
        test::RecordedDiskSteps recorded;
        EXPECT_EQ(runTimetableExport(state, looking, environment()), RunOutcome::Finished);
        steps = recorded.events();
    }
    ASSERT_TRUE(horariosWhenWeeksBegin);
    EXPECT_EQ(withoutFecha(*horariosWhenWeeksBegin), kExpectedBody);
    EXPECT_FALSE(pageWhenWeeksBegin);
    // at gives the index of the first event with this step whose path (the destination when to is
    // true) matches. If none matches it gives steps.size().
    const auto at = [&](platform::DiskStep step, const std::filesystem::path& path, bool to) {
        return std::find_if(steps.begin(), steps.end(),
                            [&](const platform::DiskEvent& event) {
                                return event.step == step && (to ? event.to : event.path) == path;
                            }) -
               steps.begin();
    };
    const auto pageRemoved = at(platform::DiskStep::Removed, page, false);
    const auto horariosMoved = at(platform::DiskStep::Moved, output(), true);
    const auto pageMoved = at(platform::DiskStep::Moved, page, true);
    // The order must be: earlier page removed, new HORARIOS moved into place, new page moved into
    // place.
    EXPECT_LT(pageRemoved, horariosMoved);
    EXPECT_LT(horariosMoved, pageMoved);
    // Also proves that the page's move happened at all, since a missing event would give
    // steps.size().
    EXPECT_LT(pageMoved, static_cast<std::ptrdiff_t>(steps.size()));
    EXPECT_EQ(looking.leftAtTheEnd, std::vector<std::filesystem::path>{});
    ASSERT_EQ(looking.finished.size(), 1U);
    EXPECT_EQ(looking.finished.front().reviewPage, std::optional(page));
}

// A Séneca file of 225 characters gives a HORARIOS file of 240 and a page of 254, both legal
// names: both are written. One of 241 gives a HORARIOS file of 256 which no folder can hold: the
// run is refused before anything is written. One of 240 gives a HORARIOS file of 255, whose page
// could not be named: the file is written and the page's absence explained with its length.
TEST_F(TimetableRunTest, LongSenecaNamesAsFarAsTheSystemTakesThem) {
    // The Séneca name is length-4 's' characters plus ".xml". "ResultadoQuimbo" adds 15 characters
    // and ".revision.html" adds 14. So 225 gives 240 and 254, 240 gives 255 and 269, and 241 gives
    // 256.
    const std::string school = prepareSchool("", false);
    struct Case {
        std::size_t length;
        bool horarios;
        bool page;
        std::string said;
    };
    const Case cases[] = {
        {225, true, true, ""},
        {240, true, false, "su nombre tiene 269 caracteres y el sistema admite como mucho 255"},
        {241, false, false, "su nombre tiene 256 caracteres y el sistema admite como mucho 255"},
    };
    for (const Case& c : cases) {
        const auto seneca = fixture.qtemp / (std::string(c.length - 4, 's') + ".xml");
        // Each long name is a copy of the prepared school file, so only the name changes between
        // cases.
        std::filesystem::copy_file(school, seneca);
        const auto horarios = fixture.qtemp / ("ResultadoQuimbo" + seneca.filename().string());
        const auto page = fixture.qtemp / (horarios.filename().string() + ".revision.html");
        test::ScriptedSeam fresh;
        fresh.files = {seneca.string()};
        ProcessState freshState;
        std::string said;
        // When HORARIOS is written, the first message carries any explanation. When it is refused,
        // the thrown error does. For 225 the empty expected text matches anything.
        if (c.horarios) {
            EXPECT_EQ(runTimetableExport(freshState, fresh, environment()), RunOutcome::Finished)
                << c.length;
            said = fresh.messages.front();
        } else {
            said = test::errorOf([&] { runTimetableExport(freshState, fresh, environment()); });
        }
        std::error_code tooLong;  // a name past the limit is never there
        EXPECT_EQ(std::filesystem::exists(horarios, tooLong), c.horarios) << c.length;
        if (c.page) {
            // Only the case whose page fits checks that the page was written, by its opening.
            EXPECT_EQ(test::readFile(page).rfind("<!DOCTYPE html>", 0), 0U) << c.length;
        }
        EXPECT_NE(said.find(c.said), std::string::npos) << c.length << ": " << said;
    }
    for (const auto& entry : std::filesystem::directory_iterator(fixture.qtemp.path())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

// An earlier page that cannot be removed stops the run with an error before HORARIOS is written,
// and resultado stays 0.
TEST_F(TimetableRunTest, AnEarlierReviewPageThatCannotBeRemovedStopsTheRunBeforeAnyWriting) {
    seam.files = {prepareSchool("", false)};
    const auto page = fixture.qtemp / "ResultadoQuimbocentro.xml.revision.html";
    std::filesystem::create_directory(page);  // something the run cannot remove
    // A file inside keeps the directory non-empty.
    test::writeFile(page / "dentro.txt", "x");
    EXPECT_TRUE(
        test::mentions(test::errorOf([&] { runTimetableExport(state, seam, environment()); }),
                       "No se puede quitar la página de revisión anterior"));
    EXPECT_FALSE(std::filesystem::exists(output()));
    EXPECT_EQ(state.resultado, 0);
}

// Before Tempario has solved a timetable there is no SOLUC: the message says so and what to do.
TEST_F(TimetableRunTest, WithoutASolutionTheUserIsToldToMakeOneFirst) {
    // prepareSchool made SOLUC, so removing it after the export is what leaves the run without a
    // solution. The error names that state and what to do.
    seam.files = {prepareSchool("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", false)};
    std::filesystem::remove(fixture.qtemp / "SOLUC.DBF");
    const std::string said = test::errorOf([&] { runTimetableExport(state, seam, environment()); });
    EXPECT_TRUE(test::mentions(said, "Tempario todavía no ha escrito ninguna solución de horario"));
    EXPECT_TRUE(test::mentions(said, "Genere el horario en Tempario"));
    EXPECT_FALSE(std::filesystem::exists(output()));
    EXPECT_EQ(state.resultado, 0);
}

// Embedded, both a file that is not there and a cancel hand Tempario -1 and close the window;
// only the first is a mistake worth a message.
TEST_F(TimetableRunTest, MissingOrCancelledFileInHostModeHandsMinusOne) {
    // A missing file gives MissingFile and its message. A cancel (no file chosen) gives Cancelled
    // and no message. Both set resultado to -1 and close once.
    struct Case {
        std::optional<std::string> chosen;
        RunOutcome outcome;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {(fixture.qtemp / "no-existe.xml").string(),
         RunOutcome::MissingFile,
         {"No existe archivo"}},
        {std::nullopt, RunOutcome::Cancelled, {}},
    };
    for (const Case& c : cases) {
        // A new seam each pass, so closes and messages start empty.
        seam = test::ScriptedSeam{};
        state.enterHostMode();
        // Host mode is entered again and resultado reset to 0, so the -1 checked below comes from
        // this pass's run.
        state.resultado = 0;
        // nullopt stands for the user cancelling the file choice.
        seam.files = {c.chosen};
        EXPECT_EQ(runTimetableExport(state, seam, environment()), c.outcome);
        EXPECT_EQ(state.resultado, -1);
        EXPECT_EQ(seam.closes, 1);
        EXPECT_EQ(seam.messages, c.messages);
    }
}

}  // namespace
}  // namespace quimbo::app
