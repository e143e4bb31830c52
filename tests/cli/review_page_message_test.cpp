// The batch tool says on its error output why the review page is missing, and names no page on its
// output; the page of an earlier run never stays beside a new HORARIOS file.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.hpp"
#include "support/injected_fault.hpp"
#include "support/python.hpp"
#include "support/seneca_builder.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::cli {
namespace {

// The message itself, and the removal of the earlier page, are the run's and are tested with it;
// the batch tool's part is the output that says it, for which the miniature school will do.
TEST(ReviewPageMessage, AnUnwrittenPageIsExplainedOnTheErrorOutput) {
    test::TempDir work;
    const auto seneca = work / "centro.xml";
    test::writeFile(seneca, test::miniatureSchool().xml());
    test::writeFile(work / "niveles.csv", "CLAVE;NIVEL;CURSO\n6001;ESO;1\n");
    const std::string qtemp = (work / "QTEMP").string();
    std::filesystem::create_directory(qtemp);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runCommand({"exportar", seneca.string(), "--qtemp", qtemp, "--niveles",
                          (work / "niveles.csv").string()},
                         out, err),
              kExitOk)
        << err.str();
    ASSERT_EQ(test::runProgram({std::string(QUIMBO_BIN_DIR) + "/soluc_simulada", qtemp}).exitCode,
              0);
    const auto page = work / "ResultadoQuimbocentro.xml.revision.html";
    test::writeFile(page, "la revisión de ayer");

    std::ostringstream importOut;
    std::ostringstream importErr;
    {
        test::InjectedWriteFault cannotWrite([](const std::filesystem::path& path, std::uint64_t) {
            return path.filename().string().ends_with(".revision.html");
        });
        EXPECT_EQ(runCommand({"importar", seneca.string(), "--qtemp", qtemp}, importOut, importErr),
                  kExitOk);
    }
    EXPECT_NE(importOut.str().find("Proceso finalizado"), std::string::npos);
    EXPECT_EQ(importOut.str().find("Página de revisión"), std::string::npos) << importOut.str();
    EXPECT_EQ(importOut.str().find("página de revisión"), std::string::npos) << importOut.str();
    EXPECT_NE(importOut.str().find("\nLa revisión "), std::string::npos) << importOut.str();
    EXPECT_NE(importErr.str().find("no la página de revisión " + page.string()), std::string::npos)
        << importErr.str();
    EXPECT_FALSE(std::filesystem::exists(page));
    EXPECT_TRUE(std::filesystem::exists(work / "ResultadoQuimbocentro.xml"));
}

}  // namespace
}  // namespace quimbo::cli
