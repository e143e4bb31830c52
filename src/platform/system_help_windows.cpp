#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/system_help.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

namespace {

// The zone that Windows recorded for a downloaded file in its Zone.Identifier stream: 3 for the
// Internet, 4 for untrusted sites; 0 (this computer) when there is no mark.
int downloadZone(const fs::path& file) {
    const std::wstring stream = file.wstring() + L":Zone.Identifier";
    const HANDLE handle = CreateFileW(stream.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return 0;
    }
    char text[512] = {};
    DWORD read = 0;
    ReadFile(handle, text, sizeof text - 1, &read, nullptr);
    CloseHandle(handle);
    const char* zone = std::strstr(text, "ZoneId=");
    return zone ? std::atoi(zone + 7) : 0;
}

bool onNetworkShare(const fs::path& file) {
    const auto namesAServer = [](const std::wstring& path) {
        return path.size() > 2 && (path[0] == L'\\' || path[0] == L'/') &&
               (path[1] == L'\\' || path[1] == L'/');
    };
    const std::wstring path = fs::absolute(file).wstring();
    if (namesAServer(file.wstring()) || namesAServer(path)) {
        return true;  // a share named by its server
    }
    const std::wstring drive = path.substr(0, 3);  // the drive letter, colon and separator
    return GetDriveTypeW(drive.c_str()) == DRIVE_REMOTE;
}

}  // namespace

bool systemHelpRefuses(const fs::path& chmFile) {
    return onNetworkShare(chmFile) || downloadZone(chmFile) >= 3;
}

}  // namespace quimbo::platform
