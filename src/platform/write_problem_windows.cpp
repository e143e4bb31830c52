#include <windows.h>

#include <cerrno>
#include <string>

#include "platform/write_problem.hpp"

namespace quimbo::platform {

namespace {

constexpr DWORD kDiskQuotaExceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack

}  // namespace

int errnoOfSystemCode(int code) {
    switch (static_cast<DWORD>(code)) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case kDiskQuotaExceeded:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        default:
            return 0;
    }
}

std::string lengthUnitsText() {
    return "unidades (algunos símbolos ocupan dos)";
}

// The program declares itself aware of long paths (its manifest): where the system allows them, a
// path may have 32,767 UTF-16 units with its ending zero.
std::size_t pathLengthLimit() {
    return 32767 - 1;
}

}  // namespace quimbo::platform
