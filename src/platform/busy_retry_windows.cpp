#include "platform/busy_retry.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/fault_hooks.hpp"

namespace quimbo::platform {

namespace {

using Clock = std::chrono::steady_clock;

// A scanner holds a file for up to a second or so; a table open in Tempario holds it for good.
// Waiting this long tells the two apart, and the user hardly notices it once.
constexpr auto kPatience = std::chrono::seconds(6);
constexpr auto kFirstWait = std::chrono::milliseconds(10);
constexpr auto kLongestWait = std::chrono::milliseconds(400);

constexpr LONG kStatusDeletePending = static_cast<LONG>(0xC0000056);

// The NT status behind the last error: a file being deleted answers "access denied" too.
bool deletePending() {
    using LastStatus = LONG(WINAPI*)();
    static const auto lastStatus = reinterpret_cast<LastStatus>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetLastNtStatus")));
    return lastStatus && lastStatus() == kStatusDeletePending;
}

bool markedReadOnly(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Whether `error` may be another program's passing hold rather than a lasting refusal. A move
// onto a name, or a delete, that another program has open is refused as "access denied".
bool busy(DWORD error, FileCall what, const std::filesystem::path& path, bool pending) {
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
        return true;
    }
    if (error != ERROR_ACCESS_DENIED) {
        return false;
    }
    return pending ||
           ((what == FileCall::Move || what == FileCall::Delete) && !markedReadOnly(path));
}

bool attempt(FileCall what, const std::filesystem::path& path, const std::function<bool()>& call,
             bool& pending) {
    pending = false;
    if (const DWORD error = busyFaultInjected(what, path)) {
        SetLastError(error);
        return false;
    }
    if (call()) {
        return true;
    }
    const DWORD error = GetLastError();
    pending = error == ERROR_ACCESS_DENIED && deletePending();
    SetLastError(error);
    return false;
}

}  // namespace

bool retryWhileBusy(FileCall what, const std::filesystem::path& path,
                    const std::function<bool()>& call) {
    const auto deadline = Clock::now() + kPatience;
    auto wait = std::chrono::duration_cast<Clock::duration>(kFirstWait);
    for (;;) {
        bool pending = false;
        if (attempt(what, path, call, pending)) {
            return true;
        }
        const DWORD error = GetLastError();
        if (!busy(error, what, path, pending) || Clock::now() >= deadline) {
            SetLastError(error);
            return false;
        }
        std::this_thread::sleep_for(wait);
        wait = std::min<Clock::duration>(wait * 2, kLongestWait);
    }
}

HANDLE createFileRetrying(const std::filesystem::path& path, DWORD access, DWORD share,
                          DWORD disposition, DWORD flags) {
    HANDLE file = INVALID_HANDLE_VALUE;
    retryWhileBusy(FileCall::Open, path, [&] {
        file = CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
        return file != INVALID_HANDLE_VALUE;
    });
    return file;
}

}  // namespace quimbo::platform
