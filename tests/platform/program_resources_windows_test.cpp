// What Windows reads of our programs before they run: the manifest (run as the user, Windows 10
// and 11, long paths, scaling) and the version shown in the file's properties.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/windows_text.hpp"

namespace quimbo::platform {
namespace {

namespace fs = std::filesystem;

// Resolves `program` in the folder of the running test executable. GetModuleFileNameW with a null
// module gives this process's own path and returns the character count without the terminator, so
// the wide string takes exactly that many.
fs::path beside(const wchar_t* program) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    return fs::path(std::wstring(self, length)).parent_path() / program;
}

// The manifest embedded in `program`, empty when it has none.
std::string manifestOf(const fs::path& program) {
    // Mapping the file as a data and image-resource module reads its resources without running any
    // of its code. A file that cannot be mapped yields an empty manifest, so it fails every
    // manifest check in the test.
    const HMODULE module = LoadLibraryExW(
        program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        return {};
    }
    std::string text;
    // Resource ID 1 of type 24 (RT_MANIFEST) holds an executable's manifest. The bytes are copied
    // into `text` before FreeLibrary, because the locked resource points into the mapping that
    // call releases.
    if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const HGLOBAL loaded = LoadResource(module, found);
        const auto* bytes = static_cast<const char*>(LockResource(loaded));
        text.assign(bytes, SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}

// One string of the version resource, in Spanish (Spain) and UTF-16.
std::string versionString(const fs::path& program, const std::wstring& name) {
    DWORD ignored = 0;
    // GetFileVersionInfoSizeW returns zero when the file has no version resource or cannot be
    // read. The vector is then empty, and the check below returns before the vector is used.
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    std::vector<std::byte> info(size);
    if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, info.data())) {
        return {};
    }
    void* value = nullptr;
    UINT length = 0;
    const std::wstring key = L"\\StringFileInfo\\0c0a04b0\\" + name;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) {
        return {};
    }
    // For string values VerQueryValueW counts characters including the terminating null, so that
    // one is dropped. The length-zero check above keeps this from becoming -1.
    return utf8FromWide(static_cast<const wchar_t*>(value), static_cast<int>(length - 1));
}

// Each program is checked for three manifest entries they all share, plus its own entries, then
// for the version strings they all share. Only quimbo.exe's description is pinned to exact text,
// after the loop.
TEST(ProgramResources, EveryProgramRunsAsTheUserOnWindows10And11WithLongPathsAndItsVersion) {
    const struct {
        const wchar_t* program;
        std::vector<std::string> manifestSays;
    } cases[] = {
        {L"quimbo.exe",
         {"<dpiAware "
          "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>"}},
        {L"quimbo_tests.exe", {}},
#ifdef QUIMBO_WINDOW_BUILT
        {L"TransQuimboSeneca.exe",
         {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""}},
#endif
    };
    for (const auto& c : cases) {
        const fs::path program = beside(c.program);
        SCOPED_TRACE(program.string());
        const std::string manifest = manifestOf(program);
        for (const std::string& says :
             {std::string("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
              std::string("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"),
              std::string(">true</longPathAware>")}) {
            EXPECT_NE(manifest.find(says), std::string::npos) << says << "\n" << manifest;
        }
        for (const std::string& says : c.manifestSays) {
            EXPECT_NE(manifest.find(says), std::string::npos) << says << "\n" << manifest;
        }
        EXPECT_EQ(versionString(program, L"ProductName"), "TransQuimboSeneca");
        EXPECT_EQ(versionString(program, L"FileVersion"), "1.0.0.0");
        EXPECT_NE(versionString(program, L"FileDescription"), "");
    }
    EXPECT_EQ(versionString(beside(L"quimbo.exe"), L"FileDescription"),
              "TransQuimboSeneca por órdenes: datos entre Séneca y Tempario");
}

}  // namespace
}  // namespace quimbo::platform
