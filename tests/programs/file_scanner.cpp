// Plays an antivirus scanner (or an indexer, a backup or sync program) on Windows: it watches a
// folder and everything in it, and opens each file created, changed or renamed there for a
// moment, 30 ms to 1 s, sharing reading and writing, and deleting only when told to.
//
//   file_scanner FOLDER con-borrado|sin-borrado
//
// It runs until it is ended; each line of its output is one file it held, so that a test knows
// that it did get in the way.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::atomic<unsigned> seed{1};

void holdForAMoment(std::wstring path, DWORD share) {
    std::minstd_rand random(seed.fetch_add(7919));
    const DWORD moment = 30 + random() % 971;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;  // gone already, or a folder
    }
    std::printf("%lu ms %ls\n", static_cast<unsigned long>(moment), path.c_str());
    std::fflush(stdout);
    Sleep(moment);
    CloseHandle(file);
}

struct Hold {
    std::wstring path;
    DWORD share;
};

DWORD WINAPI holdInItsThread(void* data) {
    const std::unique_ptr<Hold> hold(static_cast<Hold*>(data));
    holdForAMoment(hold->path, hold->share);
    return 0;
}

// Each file held on a thread of its own, made by the system itself: a thread of the C++ library
// per file, by the hundred under Wine, once crashed as it started and left its file held while
// the debugger kept the process. When no thread can be had, the file is held here and then.
void holdApart(std::wstring path, DWORD share) {
    auto hold = std::make_unique<Hold>(Hold{std::move(path), share});
    if (const HANDLE thread = CreateThread(nullptr, 64 * 1024, holdInItsThread, hold.get(),
                                           STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr)) {
        hold.release();  // the thread owns it now
        CloseHandle(thread);
        return;
    }
    holdForAMoment(hold->path, hold->share);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: file_scanner CARPETA con-borrado|sin-borrado\n");
        return 2;
    }
    // A fault ends the scanner at once, never waiting for a debugger with a file held.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    const std::wstring folder = argv[1];
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE |
                        (std::wstring(argv[2]) == L"con-borrado" ? FILE_SHARE_DELETE : 0);
    const HANDLE watched = CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (watched == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "no se puede vigilar la carpeta\n");
        return 1;
    }
    std::printf("vigilando\n");
    std::fflush(stdout);
    std::vector<DWORD> buffer(16384);
    for (;;) {
        DWORD got = 0;
        if (!ReadDirectoryChangesW(watched, buffer.data(),
                                   static_cast<DWORD>(buffer.size() * sizeof(DWORD)), TRUE,
                                   FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                       FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_CREATION,
                                   &got, nullptr, nullptr)) {
            return 1;
        }
        const auto* at = reinterpret_cast<const unsigned char*>(buffer.data());
        for (DWORD offset = 0; got > 0;) {
            const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(at + offset);
            if (change->Action == FILE_ACTION_ADDED || change->Action == FILE_ACTION_MODIFIED ||
                change->Action == FILE_ACTION_RENAMED_NEW_NAME) {
                const std::wstring name(change->FileName, change->FileNameLength / sizeof(wchar_t));
                holdApart(folder + L"\\" + name, share);
            }
            if (change->NextEntryOffset == 0) {
                break;
            }
            offset += change->NextEntryOffset;
        }
    }
}
