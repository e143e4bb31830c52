// The work folder's entries on Windows: a junction is a link whatever it points to, removing our
// own tree never reaches through one, and our own read-only copies are removed all the same.
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "exchange/exchange_session.hpp"
#include "platform/own_entries.hpp"
#include "support/error_of.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::platform {
namespace {

namespace fs = std::filesystem;

// A directory junction (a mount-point reparse point) at `link`, to the folder `target`, as
// "mklink /J" makes it.
bool makeMountPoint(const fs::path& link, const fs::path& target) {
    if (!CreateDirectoryW(link.c_str(), nullptr)) {
        return false;
    }
    const HANDLE handle =
        CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        RemoveDirectoryW(link.c_str());
        return false;
    }
    const std::wstring substitute = L"\\??\\" + fs::absolute(target).wstring();
    const std::wstring print = fs::absolute(target).wstring();
    const std::size_t names = (substitute.size() + 1 + print.size() + 1) * sizeof(wchar_t);
    // Tag, data length, reserved; then the four offsets and lengths of the mount-point buffer.
    std::vector<std::byte> buffer(8 + 8 + names);
    const auto put16 = [&](std::size_t at, std::size_t value) {
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(buffer.data() + at, &v, 2);
    };
    const std::uint32_t tag = IO_REPARSE_TAG_MOUNT_POINT;
    std::memcpy(buffer.data(), &tag, 4);
    put16(4, 8 + names);
    put16(8, 0);
    put16(10, substitute.size() * sizeof(wchar_t));
    put16(12, (substitute.size() + 1) * sizeof(wchar_t));
    put16(14, print.size() * sizeof(wchar_t));
    std::memcpy(buffer.data() + 16, substitute.c_str(), (substitute.size() + 1) * sizeof(wchar_t));
    std::memcpy(buffer.data() + 16 + (substitute.size() + 1) * sizeof(wchar_t), print.c_str(),
                (print.size() + 1) * sizeof(wchar_t));
    DWORD returned = 0;
    const bool made =
        DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, buffer.data(),
                        static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr) != 0;
    CloseHandle(handle);
    if (!made) {
        RemoveDirectoryW(link.c_str());
    }
    return made;
}

// Wine cannot make a reparse point yet, but shows a Unix symbolic link as one (a directory with
// FILE_ATTRIBUTE_REPARSE_POINT): the same thing to the code under test. Wine runs the Unix ln.
bool makeUnixLink(const fs::path& link, const fs::path& target) {
    using UnixName = char*(__cdecl*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) {
        return false;  // real Windows, where the mount point should have been made
    }
    const auto quoted = [&](const fs::path& path) {
        char* name = unixName(fs::absolute(path).c_str());
        const std::string text = name ? name : "";
        HeapFree(GetProcessHeap(), 0, name);
        return std::wstring(L"\"") + std::wstring(text.begin(), text.end()) + L"\"";
    };
    std::wstring command = L"ln -s " + quoted(target) + L" " + quoted(link);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(L"Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Wine hands the Unix program over and does not wait for it: wait for the link itself.
    for (int tries = 0; tries < 100; ++tries) {
        if (GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES) {
            return true;
        }
        Sleep(50);
    }
    return false;
}

bool makeJunction(const fs::path& link, const fs::path& target) {
    return makeMountPoint(link, target) || makeUnixLink(link, target);
}

struct OwnEntriesWindows : ::testing::Test {
    test::TempDir work;
    test::TempDir elsewhere;
    void SetUp() override { test::writeFile(elsewhere / "privado.txt", "private"); }
};

TEST_F(OwnEntriesWindows, AJunctionIsALinkAndRemovingATreeNeverReachesThroughIt) {
    const fs::path tree = work / "nuevas";
    fs::create_directories(tree);
    ASSERT_TRUE(makeJunction(tree / "puente", elsewhere.path())) << GetLastError();
    EXPECT_EQ(entryKind(tree / "puente"), EntryKind::Link);
    EXPECT_EQ(entryKind(tree), EntryKind::Folder);
    // Windows removes the junction itself; Wine cannot remove its Unix link from a Windows
    // program, and then says so. Either way nothing beyond the link is touched.
    const bool removed = removeOwnTree(tree);
    EXPECT_EQ(removed, entryKind(tree) == EntryKind::Missing);
    EXPECT_EQ(test::readFile(elsewhere / "privado.txt"), "private");
    EXPECT_TRUE(removed || entryKind(tree / "puente") == EntryKind::Link);
}

TEST_F(OwnEntriesWindows, OurOwnReadOnlyCopiesAreRemoved) {
    const fs::path tree = work / "anteriores";
    fs::create_directories(tree);
    test::writeFile(tree / "PROFT.DBF", "copy");
    ASSERT_TRUE(SetFileAttributesW((tree / "PROFT.DBF").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(removeOwnTree(tree));
    EXPECT_EQ(entryKind(tree), EntryKind::Missing);
}

TEST_F(OwnEntriesWindows, AJunctionInPlaceOfTheStepBackStopsTheRunWithNothingTouched) {
    const fs::path own = work / ".transquimbo";
    fs::create_directories(own);
    ASSERT_TRUE(makeJunction(own / "anteriores", elsewhere.path())) << GetLastError();
    const std::string error =
        test::errorOf([&] { const exchange::ExchangeSession session(work.path()); });
    EXPECT_NE(error.find("anteriores no es lo que el programa"), std::string::npos) << error;
    EXPECT_EQ(test::readFile(elsewhere / "privado.txt"), "private");
    EXPECT_EQ(entryKind(own / "anteriores"), EntryKind::Link);
}

}  // namespace
}  // namespace quimbo::platform
