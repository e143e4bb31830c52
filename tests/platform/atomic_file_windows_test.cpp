// The temporary file through which a file is written whole, on Windows: hidden by its attribute
// (a leading dot hides nothing here), the file it becomes not hidden, and never left behind by a
// failed write, even while a scanner holds it.
#include <windows.h>

#include <io.h>

#include <gtest/gtest.h>

#include <thread>

#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "support/error_of.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::platform {
namespace {

namespace fs = std::filesystem;

bool hidden(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
}

// Asked of the open file itself: Wine also calls hidden, by its path, any file whose name starts
// with a dot, which Windows does not.
bool hiddenByAttribute(int descriptor) {
    BY_HANDLE_FILE_INFORMATION information{};
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    return GetFileInformationByHandle(handle, &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN);
}

std::vector<fs::path> temporariesIn(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".tmp") {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(AtomicFileOnWindows, TheTemporaryIsHiddenAndWhatItBecomesIsNot) {
    test::TempDir dir;
    const fs::path target = dir / "ResultadoQuimbocentro.xml";
    bool hiddenWhileWritten = false;
    replaceFileAtomically(target, [&](const fs::path& temporary) {
        writeThroughDescriptor(target, temporary, [&](int descriptor) {
            hiddenWhileWritten = hiddenByAttribute(descriptor);
            return writeAllTo(descriptor, "<SERVICIO/>");
        });
    });
    EXPECT_TRUE(hiddenWhileWritten);
    EXPECT_EQ(test::readFile(target), "<SERVICIO/>");
    EXPECT_FALSE(hidden(target));
}

// A scanner opens the new temporary file, without letting it be deleted, just as the write
// fails: the temporary file goes all the same once the scanner lets it go.
TEST(AtomicFileOnWindows, AFailedWriteLeavesNoTemporaryEvenWhileAScannerHoldsIt) {
    test::TempDir dir;
    const fs::path target = dir / "ResultadoQuimbocentro.xml";
    std::thread scanner;
    const std::string error = test::errorOf([&] {
        replaceFileAtomically(target, [&](const fs::path& temporary) {
            writeThroughDescriptor(target, temporary, [&](int descriptor) {
                writeAllTo(descriptor, "<SERVICIO>a medias");
                const HANDLE held =
                    CreateFileW(temporary.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                EXPECT_NE(held, INVALID_HANDLE_VALUE);
                scanner = std::thread([held] {
                    Sleep(500);
                    CloseHandle(held);
                });
                return false;  // as a full disk refuses the rest
            });
        });
    });
    scanner.join();
    EXPECT_NE(error, "(no error)");
    EXPECT_TRUE(temporariesIn(dir.path()).empty());
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
}  // namespace quimbo::platform
