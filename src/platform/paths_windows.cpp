#include <windows.h>

#include <string>

#include "platform/paths.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

fs::path qtempDirectory() {
    return fs::path(L"C:\\QTEMP");
}

fs::path programDirectory() {
    // Long paths: grow the buffer until the whole name fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return fs::current_path();
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return fs::path(buffer).parent_path();
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string narrowPathForCLibrary(const fs::path& path) {
    std::wstring shortName(MAX_PATH, L'\0');
    DWORD length =
        GetShortPathNameW(path.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
    if (length > shortName.size()) {
        shortName.resize(length);
        length = GetShortPathNameW(path.c_str(), shortName.data(), length);
    }
    shortName.resize(length);
    const std::wstring& wide = length > 0 ? shortName : path.native();
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), narrow.data(), size,
                        nullptr, nullptr);
    return narrow;
}

}  // namespace quimbo::platform
