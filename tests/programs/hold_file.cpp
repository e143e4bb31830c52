// Test equipment for Windows: holds a file open as a running program holds its own image (others
// may read it, nobody may write it) for some seconds. It writes a marker file once it holds it,
// and another once it has let go. Usage: hold_file FILE SECONDS HELD_MARKER RELEASED_MARKER
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

bool writeMarker(const wchar_t* path) {
    const HANDLE marker =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(marker);
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        std::fputs("Uso: hold_file ARCHIVO SEGUNDOS MARCA_RETENIDO MARCA_SOLTADO\n", stderr);
        return 2;
    }
    const HANDLE held = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::fputs("hold_file: no se puede abrir el archivo\n", stderr);
        return 1;
    }
    if (!writeMarker(argv[3])) {
        return 1;
    }
    Sleep(static_cast<DWORD>(std::stoul(argv[2])) * 1000);
    CloseHandle(held);
    return writeMarker(argv[4]) ? 0 : 1;
}
