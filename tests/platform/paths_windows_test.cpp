#include <windows.h>

#include <gtest/gtest.h>

#include <regex>

#include "platform/local_time.hpp"
#include "platform/paths.hpp"

namespace quimbo::platform {
namespace {

TEST(Paths, TheExchangeDirectoryIsTemparios) {
    EXPECT_EQ(qtempDirectory(), std::filesystem::path(L"C:\\QTEMP"));
    EXPECT_EQ(senecaDirectory(), std::filesystem::path(L"C:\\QTEMP\\seneca"));
}

TEST(Paths, TheProgramDirectoryIsWhereTheTestsRun) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    ASSERT_GT(length, 0U);
    EXPECT_EQ(programDirectory(), std::filesystem::path(std::wstring(self, length)).parent_path());
}

// A folder chosen in a dialog comes with "/" and the names joined to it with "\\": the path the
// user reads has Windows' separators throughout.
TEST(Paths, APathShownHasWindowsSeparators) {
    EXPECT_EQ(pathToUtf8(std::filesystem::path(L"C:/QTEMP/seneca") / L"ResultadoQuimboies.xml"),
              "C:\\QTEMP\\seneca\\ResultadoQuimboies.xml");
}

// The test runs with the user's locale set to Spanish (Spain) and the time zone to UTC.
TEST(LocalTime, UsesTheRegionalShortDateAndLongTime) {
    wchar_t locale[LOCALE_NAME_MAX_LENGTH];
    ASSERT_GT(GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH), 0);
    ASSERT_EQ(std::wstring(locale), L"es-ES") << "run the tests with LANG=es_ES.UTF-8";
    // Windows writes the day with two digits, Wine with one: both are the user's short date.
    const std::string shown = regionalDateTime(1796464800);  // 2026-12-05 10:00 UTC
    EXPECT_TRUE(std::regex_match(shown, std::regex("0?5/12/2026 10:00:00"))) << shown;
}

}  // namespace
}  // namespace quimbo::platform
