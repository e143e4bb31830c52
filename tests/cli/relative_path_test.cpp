// A Séneca file named relative to the current folder works however deep that folder is: the
// batch tool names it in full only where the full path is one the system takes.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.hpp"
#include "support/seneca_builder.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::cli {
namespace {

// The current folder for as long as the object lives.
class CurrentFolder {
  public:
    explicit CurrentFolder(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(before_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

  private:
    std::filesystem::path before_;
};

TEST(RelativePath, AFileReachedFromADeepFolderIsRead) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes no path this long without its long-path prefix";
#endif
    test::TempDir work;
    const std::string step(200, 'c');
    std::filesystem::path here = work.path();
    while (here.string().size() < 2500) {
        here /= step;
    }
    std::filesystem::create_directories(here);
    const CurrentFolder inside(here);
    std::filesystem::path relative;
    while (relative.string().size() < 2000) {
        relative /= step;
    }
    std::filesystem::create_directories(relative);
    relative /= "centro.xml";
    test::writeFile(relative, test::miniatureSchool().xml());
    ASSERT_GT((here / relative).string().size(), 4096U);  // the full path passes Linux's limit

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommand({"marcos", relative.string()}, out, err), kExitOk) << err.str();
    EXPECT_EQ(out.str().rfind("CODIGO;NOMBRE;INICIO;FIN;TRAMOS\n", 0), 0U) << out.str();
}

}  // namespace
}  // namespace quimbo::cli
