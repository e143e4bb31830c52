// quimbo.exe among the programs of a school's Windows machine: a scanner that opens every new
// file for a moment, tables marked read-only, and the console the user typed in.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/windows_text.hpp"
#include "support/python.hpp"
#include "support/quimbo_program.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::cli {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;

const std::string& kSample = test::kSampleSchool;
const std::string& kNiveles = test::kSampleLevels;
using test::quimbo;

// Our scanner (tests/programs/file_scanner.cpp) running on a folder for as long as the object
// lives; what it held is in its report.
class Scanner {
  public:
    Scanner(const fs::path& folder, const std::string& mode, const fs::path& report) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        output_ = platform::OwnedHandle(CreateFileW(report.c_str(), GENERIC_WRITE,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        std::wstring command = L"\"" + platform::wideFromUtf8(QUIMBO_BIN_DIR) +
                               L"/file_scanner.exe\" \"" + folder.wstring() + L"\" " +
                               platform::wideFromUtf8(mode);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output_.get();
        startup.hStdError = output_.get();
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                            &startup, &process)) {
            throw std::runtime_error("cannot start the scanner");
        }
        CloseHandle(process.hThread);
        process_ = platform::OwnedHandle(process.hProcess);
        // Watching before anything is written.
        while (test::readFile(report).find("vigilando") == std::string::npos) {
            if (WaitForSingleObject(process_.get(), 20) == WAIT_OBJECT_0) {
                throw std::runtime_error("the scanner ended: " + test::readFile(report));
            }
        }
    }
    ~Scanner() {
        TerminateProcess(process_.get(), 0);
        WaitForSingleObject(process_.get(), INFINITE);
    }
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

  private:
    platform::OwnedHandle output_;
    platform::OwnedHandle process_;
};

std::vector<std::string> temporariesIn(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".tmp") {
            found.push_back(entry.path().filename().string());
        }
    }
    return found;
}

// With a scanner holding every new, changed or renamed file for 30 ms to 1 s, whether it lets
// the file be deleted meanwhile or not, three exports in a row and an import finish as they do
// without it, and leave no temporary file beside the user's files.
// Each sample school meets one of the scanner's two ways.
TEST(QuimboOnWindows, ExportsAndAnImportFinishWhileAScannerOpensEveryNewFile) {
    const std::pair<std::string, const test::SampleSchool*> runs[] = {
        {"sin-borrado", &test::kSampleSchools[0]}, {"con-borrado", &test::kSampleSchools[1]}};
    for (const auto& [mode, school] : runs) {
        SCOPED_TRACE(mode);
        test::TempDir work;
        test::TempDir reports;
        const fs::path seneca = work / school->file;
        fs::copy_file(school->source(), seneca);
        const std::string qtemp = (work / "QTEMP").string();
        fs::create_directory(qtemp);
        const std::string horarios = std::string("ResultadoQuimbo") + school->file;
        {
            const Scanner scanner(work.path(), mode, reports / "escaner.txt");
            for (int run = 1; run <= 3; ++run) {
                const auto exported =
                    quimbo({"exportar", seneca.string(), "--qtemp", qtemp, "--niveles",
                            school->levelsFile(), "--marcos", school->bothFrames});
                ASSERT_EQ(exported.exitCode, 0) << "export " << run << ": " << exported.err;
            }
            const auto soluc =
                test::runProgram({std::string(QUIMBO_BIN_DIR) + "/soluc_simulada", qtemp});
            ASSERT_EQ(soluc.exitCode, 0) << soluc.err;
            const auto imported = quimbo({"importar", seneca.string(), "--qtemp", qtemp});
            ASSERT_EQ(imported.exitCode, 0) << imported.err;
            // On a loaded machine the scanner comes to the last file a moment after the run that
            // wrote it: it is given that moment, ten seconds at the most, before it is ended.
            for (int wait = 0;
                 wait < 200 &&
                 test::readFile(reports / "escaner.txt").find(horarios) == std::string::npos;
                 ++wait) {
                Sleep(50);
            }
        }
        EXPECT_TRUE(fs::exists(work / horarios));
        EXPECT_TRUE(temporariesIn(work.path()).empty());
        EXPECT_TRUE(temporariesIn(qtemp).empty());
        // The scanner did get in the way: it held the tables as they were put in place.
        const std::string held = test::readFile(reports / "escaner.txt");
        EXPECT_NE(held.find("PERIODOS.DBF"), std::string::npos) << held;
        EXPECT_NE(held.find(horarios), std::string::npos) << held;
    }
}

// Tables copied from a CD, a share or some backups are read-only. One of them never blocks the
// tool: the exports after it, a restore and an import all finish, and nothing is left to report.
TEST(QuimboOnWindows, AReadOnlyTableNeverBlocksTheTool) {
    test::TempDir work;
    const fs::path seneca = work / "ies_alminar.xml";
    fs::copy_file(kSample, seneca);
    const fs::path qtemp = work / "QTEMP";
    fs::create_directory(qtemp);
    const std::vector<std::string> exportar = {
        "exportar",  seneca.string(), "--qtemp",  qtemp.string(),
        "--niveles", kNiveles,        "--marcos", "M,T"};
    ASSERT_EQ(quimbo(exportar).exitCode, 0);
    ASSERT_TRUE(SetFileAttributesW((qtemp / "PERIODOS.DBF").c_str(), FILE_ATTRIBUTE_READONLY));
    const std::vector<std::string> restaurar = {"restaurar", "--qtemp", qtemp.string()};
    for (const auto& args : {exportar, restaurar, exportar, exportar}) {
        SCOPED_TRACE(args.front());
        const auto run = quimbo(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("Aviso"), std::string::npos) << run.err;
    }
    ASSERT_EQ(test::runProgram({std::string(QUIMBO_BIN_DIR) + "/soluc_simulada", qtemp.string()})
                  .exitCode,
              0);
    const auto imported = quimbo({"importar", seneca.string(), "--qtemp", qtemp.string()});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_FALSE(fs::exists(qtemp / ".transquimbo" / "descartadas"));
    EXPECT_FALSE(fs::exists(qtemp / ".transquimbo" / "relevo.txt"));
    for (const auto& entry : fs::recursive_directory_iterator(qtemp)) {
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);  // for the clean-up
    }
}

// quimbo.exe writes UTF-8 to the console while it runs and gives the console back with the
// output code page it had, whether it ends well or not.
TEST(QuimboOnWindows, TheConsoleKeepsItsCodePage) {
    if (GetConsoleOutputCP() == 0) {
        // Started without a console of its own (output to files or pipes): one is made.
        FreeConsole();
        AllocConsole();
    }
    if (GetConsoleOutputCP() == 0) {
        GTEST_SKIP() << "Wine sin pantalla no da consola (scripts/windows/test.sh usa xvfb-run)";
    }
    const UINT before = GetConsoleOutputCP();
    ASSERT_TRUE(SetConsoleOutputCP(850));
    for (const auto& args : {std::vector<std::string>{"--help"},
                             std::vector<std::string>{"exportar", "no-existe.xml"}}) {
        SCOPED_TRACE(args.front());
        quimbo(args);
        EXPECT_EQ(GetConsoleOutputCP(), 850U);
    }
    SetConsoleOutputCP(before);
}

}  // namespace
}  // namespace quimbo::cli
