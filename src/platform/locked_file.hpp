#pragma once

// Files held under an operating-system lock while the table engine uses them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/error.hpp"

namespace quimbo::platform {

enum class LockMode { Shared, Exclusive };

// An open file held under an operating-system lock for as long as the object lives. Every write
// of the table engine goes through writeAt, the one place where a write fault can be injected.
class LockedFile {
  public:
    // Throws quimbo::Error when the file cannot be opened, or is held by another program.
    LockedFile(const std::filesystem::path& path, LockMode mode);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    std::string readAll() const;
    void writeAt(std::uint64_t offset, std::string_view bytes);
    void flush();  // syncs the file when it was written, or when its sync is owed (see below)
    bool writable() const { return writable_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::intptr_t handle_ = -1;  // the system's descriptor or handle; -1 when closed
    bool writable_ = false;
    bool written_ = false;  // flush syncs only a file that was written
};

// Throws quimbo::Error when another program holds `path` under a lock, as a table open in
// Tempario is; a missing file is not held. Used before a table file is deleted and re-created,
// so that a table in use is reported instead of being replaced behind the other program's back.
void requireNotHeldElsewhere(const std::filesystem::path& path);

// What the user reads when another program holds the table `path` (Tempario with it open).
Error heldByAnotherProgram(const std::filesystem::path& path);

}  // namespace quimbo::platform
