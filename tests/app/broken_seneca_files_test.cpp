// Broken and hostile Séneca files through the whole export run: each gives a clear Spanish
// message or the expected result, never a crash or a hang (CTest's timeout catches one), and a
// run that does not finish leaves every working table as it was.
#include <gtest/gtest.h>

#include "access/dbf_layout.hpp"
#include "app/export_run.hpp"
#include "common/error.hpp"
#include "export/export_fixture.hpp"
#include "support/entity_bomb.hpp"
#include "support/error_of.hpp"
#include "support/scripted_seam.hpp"
#include "support/seneca_builder.hpp"
#include "text/codepage.hpp"

namespace quimbo::app {
namespace {

using test::kWorkingTables;

// Builds a well-formed Séneca file from the school-year base: course 6001, a subject, unit 700000
// of that course, time frame M, and slot 101 of frame M running from slotStart to 540. The two
// parameters let a case plant an odd course name, or a slot start such as "8h" that is not a
// minute of the day.
std::string school(const std::string& courseName = "1º ESO", const std::string& slotStart = "480") {
    return test::withSchoolYear()
        .group("CURSOS_DEL_CENTRO", {{{"X", "6001"}, {"D", courseName}}})
        .group("MATERIAS", {test::subject("6001", "Latín", "400000")})
        .group("UNIDADES", {{{"X", "700000"}, {"N", "1º A"}, {"C", "6001"}}})
        .group("JORNADAS_ESCOLARES", {{{"X", "M"}, {"D", "Mañana"}, {"A", "a"}, {"B", "b"}}})
        .group("TRAMOS_HORARIOS",
               {{{"X", "101"}, {"D", "1ª"}, {"I", slotStart}, {"F", "540"}, {"J", "M"}}})
        .xml();
}

// Makes UTF-16 little-endian by converting the UTF-8 text to single bytes and following each byte
// with a zero. This works because every character of the fixture is below 256, so for example "º"
// becomes the bytes BA 00. The optional FF FE in front is the little-endian byte order mark.
std::string utf16(const std::string& utf8, bool bom) {
    std::string out = bom ? std::string("\xFF\xFE") : std::string();
    for (unsigned char c : text::utf8ToCp1252(utf8)) {  // the fixture is Latin-1 text
        out += static_cast<char>(c);
        out += '\0';
    }
    return out;
}

// Nests depth empty <a> elements inside one group, so depth 2 gives "<a><a></a></a>". The file
// stays well formed however deep it goes, and the case with 100000 expects a refusal as invalid
// XML rather than a crash.
std::string nested(int depth) {
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return "<SERVICIO><BLOQUE_DATOS><grupo_datos seq=\"X\">" + open + close +
           "</grupo_datos></BLOQUE_DATOS></SERVICIO>";
}

// Puts the ten-level entity prologue before a group whose first dato expands the top entity &a10;,
// which the run must refuse as invalid XML rather than expand.
std::string bomb() {
    return test::entityBombPrologue("SERVICIO", 10) +
           "<SERVICIO><BLOQUE_DATOS><grupo_datos seq=\"A\"><dato>&a10;</dato><dato>x</dato>"
           "</grupo_datos></BLOQUE_DATOS></SERVICIO>";
}

// Refused means runExport returns Refused and names seneca.xml, Finished means it returns Finished
// and replaces all nine tables, and Error means it throws with the no-change sentence.
enum class Expect { Refused, Finished, Error };

struct BrokenFile {
    const char* what;
    std::string content;
    Expect expect;
    // The test only checks that this text appears somewhere in what the user reads, so a fragment
    // is enough.
    std::string message;  // part of the message or error the user reads
};

// Expected in every Error case, and also in the Refused case of a BLOQUE_DATOS holding only text.
const std::string kNothingChanged = "No se ha modificado ninguna tabla de trabajo de Tempario.";

// secret is a real file holding a password, so the external-entity case points at something that
// could be read; the test then checks that the password never reaches the user.
std::vector<BrokenFile> brokenFiles(const std::filesystem::path& secret) {
    return {
        {"empty file", "", Expect::Refused, "no es un documento XML válido"},
        // Files of ours or of Tempario's, taken for the Séneca file beside them: named for
        // what they are.
        {"an export's review page",
         "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>Exportación a "
         "Tempario — ies.xml</title></head><body><p>Curso</body></html>",
         Expect::Refused, " es la página de revisión de una exportación a Tempario, que"},
        {"a rehearsal's page",
         "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>Ensayo de la "
         "exportación — ies.xml</title></head><body></body></html>",
         Expect::Refused, " es la página de un ensayo de la exportación a Tempario"},
        {"a HORARIOS file's review page",
         "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>Revisión — "
         "Archivo para Séneca: ResultadoQuimboies.xml</title></head></html>",
         Expect::Refused, " es la página de revisión de un archivo HORARIOS para Séneca"},
        {"another web page", "<!doctype html>\n<HTML><body>Hola<br></body></HTML>", Expect::Refused,
         " es una página web (HTML), no un archivo exportado de Séneca"},
        {"a dBase table", access::buildEmptyTable({access::textField("NOMBRE", 20)}, 0),
         Expect::Refused, " es una tabla dBase, como las de Tempario, no un archivo exportado"},
        {"not XML", "Hola, esto es una carta", Expect::Refused, "no es un documento XML válido"},
        {"only a declaration", "<?xml version=\"1.0\"?>", Expect::Refused,
         "no es un documento XML válido"},
        {"cut short", school().substr(0, school().size() / 2), Expect::Refused,
         "no es un documento XML válido"},
        {"wrong root", "<HORARIOS><BLOQUE_DATOS><g/></BLOQUE_DATOS></HORARIOS>", Expect::Refused,
         "no es un archivo de intercambio de Séneca"},
        {"no BLOQUE_DATOS", "<SERVICIO><DATOS><g/></DATOS></SERVICIO>", Expect::Refused,
         "no es un archivo de intercambio de Séneca"},
        {"BLOQUE_DATOS with text only", "<SERVICIO><BLOQUE_DATOS>texto</BLOQUE_DATOS></SERVICIO>",
         Expect::Refused, kNothingChanged},
        {"a control character in a value",
         "<SERVICIO><BLOQUE_DATOS><g><dato>a\x01</dato></g></BLOQUE_DATOS></SERVICIO>",
         Expect::Refused, "no es un documento XML válido"},
        {"an encoding libxml2 does not know",
         "<?xml version=\"1.0\" encoding=\"KLINGON-1\"?><SERVICIO/>", Expect::Refused,
         "no es un documento XML válido"},
        {"deep nesting", nested(100000), Expect::Refused, "no es un documento XML válido"},
        {"entity bomb", bomb(), Expect::Refused, "no es un documento XML válido"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE S [<!ENTITY x SYSTEM \"file://" + secret.string() +
             "\">]><SERVICIO><BLOQUE_DATOS><grupo_datos><dato>&x;</dato>"
             "<dato>2026</dato></grupo_datos><grupo_datos "
             "seq=\"JORNADAS_ESCOLARES\"><grupo_datos><dato>M</dato>"
             "</grupo_datos></grupo_datos></BLOQUE_DATOS></SERVICIO>",
         Expect::Refused, "usa la entidad &x;, cuyo texto está en otro archivo"},
        {"a subject named with an entity of another file",
         test::withSchoolYear()
             .raw("<grupo_datos seq=\"MATERIAS\"><grupo_datos><dato>1</dato>"
                  "<dato>Lengua &x;</dato></grupo_datos></grupo_datos>")
             .group("JORNADAS_ESCOLARES", {{{"X", "M"}, {"D", "d"}}})
             .xml("<?xml version=\"1.0\"?><!DOCTYPE SERVICIO [ <!ENTITY x SYSTEM "
                  "\"otro.txt\"> ]>"),
         Expect::Refused, "usa la entidad &x;, cuyo texto está en otro archivo (otro.txt)"},
        {"UTF-16 with BOM", utf16(school().substr(school().find("<SERVICIO")), true),
         Expect::Finished, "Proceso finalizado"},
        {"UTF-16 without BOM, declared",
         utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" +
                   school().substr(school().find("<SERVICIO")),
               false),
         Expect::Finished, "Proceso finalizado"},
        {"empty groups",
         test::withSchoolYear()
             .group("CURSOS_DEL_CENTRO", {})
             .group("MATERIAS", {})
             .group("JORNADAS_ESCOLARES", {{{"X", "M"}, {"D", "d"}}})
             .group("TRAMOS_HORARIOS",
                    {{{"X", "101"}, {"D", "1ª"}, {"I", "480"}, {"F", "540"}, {"J", "M"}}})
             .xml(),
         Expect::Finished, "Proceso finalizado"},
        {"dato with child elements",
         test::withSchoolYear()
             .raw("<grupo_datos seq=\"CURSOS_DEL_CENTRO\"><grupo_datos><dato>60<b>01</b></dato>"
                  "<dato>Curso <i>raro</i></dato></grupo_datos></grupo_datos>"
                  "<grupo_datos seq=\"JORNADAS_ESCOLARES\"><grupo_datos><dato>M</dato>"
                  "</grupo_datos></grupo_datos>")
             .group("TRAMOS_HORARIOS",
                    {{{"X", "101"}, {"D", "1ª"}, {"I", "480"}, {"F", "540"}, {"J", "M"}}})
             .xml(),
         Expect::Finished, "Proceso finalizado"},
        {"tabs and line breaks in values", school("1º\tESO\nde tarde"), Expect::Finished,
         "Proceso finalizado"},
        {"a 50 MB value", school(std::string(50 * 1024 * 1024, 'x')), Expect::Finished,
         "Proceso finalizado"},
        {"no value in the first two groups",
         test::SenecaBuilder().valueGroup("A", {{"X", "1"}}).group("B", {}).xml(), Expect::Error,
         "La fuente de datos no está en modo de edición o inserción"},
        {"a slot start that is not a number", school("1º ESO", "8h"), Expect::Error,
         "su hora de inicio es «8h», que no es un minuto del día"},
        {"a time frame without slots",
         test::withSchoolYear()
             .group("JORNADAS_ESCOLARES", {{{"X", "M"}, {"D", "Mañana"}}})
             .group("TRAMOS_HORARIOS",
                    {{{"X", "101"}, {"D", "1ª"}, {"I", "480"}, {"F", "540"}, {"J", "T"}}})
             .xml(),
         Expect::Error, "El marco horario «Mañana» (clave M) no tiene ningún tramo horario"},
        {"no time frame at all", test::withSchoolYear().group("UNIDADES", {}).xml(), Expect::Error,
         "ningún Marco Horario"},
    };
}

TEST(BrokenSenecaFiles, EachIsAnsweredClearlyAndDamagesNothingElse) {
    test::TempDir secretDir;
    test::writeFile(secretDir / "secreto.txt", "CONTRASEÑA");
    // Each case gets a fresh fixture and fresh tables, so a case that replaced the tables cannot
    // affect the next one.
    for (const BrokenFile& c : brokenFiles(secretDir / "secreto.txt")) {
        test::ExportFixture fixture;
        for (const char* table : kWorkingTables) {
            // Every working table starts with a single two-character field VIEJA, so afterwards a
            // table whose first field is still VIEJA is known to be untouched.
            test::writeTable(fixture.qtemp.path(), table, {access::textField("VIEJA", 2)}, {});
        }
        const auto file = fixture.qtemp / "seneca.xml";
        test::writeFile(file, c.content);
        test::ScriptedSeam seam;
        seam.files = {file.string()};
        ProcessState state;
        // Starts as MissingFile, a value no case expects, so a run that throws before assigning
        // can never pass the Refused or Finished check.
        RunOutcome outcome = RunOutcome::MissingFile;
        const std::string error = test::errorOf([&] {
            outcome = runExport(state, seam, {fixture.qtemp.path(), fixture.program.path()});
        });
        // What the user reads: the error that stopped the run, or the run's last message.
        const bool failed = error != test::kNoError;
        // If the run threw, the user reads the error; otherwise they read the last message shown,
        // or nothing if none was shown.
        const std::string said =
            failed ? error : (seam.messages.empty() ? "" : seam.messages.back());
        // The failure output is cut to 300 characters so that a long message, such as one quoting
        // the 50 MB value, does not flood the log.
        EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << said.substr(0, 300);
        // Searches for "CONTRASE" without the Ñ, so the check finds the password's text whatever
        // encoding it came out in.
        EXPECT_EQ(said.find("CONTRASE"), std::string::npos) << c.what;

        // All nine tables are new when the run finished, and all nine as they were otherwise.
        for (const char* table : kWorkingTables) {
            // Opens the table from the exchange folder itself, which is where Tempario reads it.
            access::Table t(fixture.qtemp.path(), table);
            t.open();
            // A replaced table has the export's own fields, so VIEJA as its first field marks the
            // old table.
            const bool old = t.fields().front().name == "VIEJA";
            // Only a finished run may replace the tables; a refused run or one stopped by an error
            // must leave all nine untouched, never just some of them.
            EXPECT_EQ(old, c.expect != Expect::Finished) << c.what << " " << table;
        }
        switch (c.expect) {
            case Expect::Refused:
                EXPECT_EQ(outcome, RunOutcome::Refused) << c.what;
                // A refusal must name the file the user picked, here seneca.xml, so they know
                // which file was turned down.
                EXPECT_NE(said.find("seneca.xml"), std::string::npos) << c.what;
                break;
            case Expect::Finished:
                EXPECT_EQ(outcome, RunOutcome::Finished) << c.what;
                break;
            case Expect::Error:
                // An Error case must actually throw; a message shown at the end of a run that
                // carried on does not count.
                EXPECT_TRUE(failed) << c.what;
                EXPECT_NE(said.find(kNothingChanged), std::string::npos) << c.what << ": " << said;
                break;
        }
    }
}

}  // namespace
}  // namespace quimbo::app
