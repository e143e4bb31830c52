#pragma once

// Windows only: conversions between the system's UTF-16 and our UTF-8 texts, paths in the form
// that the system's file calls take whatever their length, and handles closed when they go.
#include <windows.h>

#include <filesystem>
#include <string>

namespace quimbo::platform {

inline std::string utf8FromWide(const wchar_t* wide, int length) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, out.data(), size, nullptr, nullptr);
    return out;
}

inline std::string utf8FromWide(const std::wstring& wide) {
    return utf8FromWide(wide.c_str(), static_cast<int>(wide.size()));
}

inline std::wstring wideFromUtf8(const std::string& utf8) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

// `path` as the system's file calls take it whatever its length: a path longer than the classic
// limit of 260 characters gets the extended-length form (\\?\C:\... or \\?\UNC\server\...),
// which those calls take on every Windows; a shorter one stays as it is.
inline std::wstring systemPath(const std::filesystem::path& path) {
    constexpr std::size_t kClassicLimit = 240;  // folders must leave room for an 8.3 name
    std::wstring text = path.wstring();
    if (text.size() < kClassicLimit || text.rfind(L"\\\\?\\", 0) == 0) {
        return text;
    }
    text = std::filesystem::absolute(path).lexically_normal().make_preferred().wstring();
    if (text.rfind(L"\\\\", 0) == 0) {
        return L"\\\\?\\UNC\\" + text.substr(2);
    }
    return L"\\\\?\\" + text;
}

// Closes a handle of the system when it goes out of scope.
class OwnedHandle {
  public:
    explicit OwnedHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~OwnedHandle() { reset(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.handle_) {
        other.handle_ = INVALID_HANDLE_VALUE;
    }
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = other.handle_;
            other.handle_ = INVALID_HANDLE_VALUE;
        }
        return *this;
    }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    void reset() {
        if (valid()) {
            CloseHandle(handle_);
        }
        handle_ = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE handle_;
};

}  // namespace quimbo::platform
