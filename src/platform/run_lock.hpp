#pragma once

// The lock that lets only one run at a time use an exchange directory.

#include <filesystem>
#include <memory>

namespace quimbo::platform {

// An exclusive lock on a lock file, held for as long as the object lives: one run at a time in
// an exchange directory. The system releases it when the process ends, however it ends.
class RunLock {
  public:
    // Takes the lock, creating the file when missing; nothing when another process holds it.
    // Throws quimbo::Error naming the file when it cannot be created or opened.
    static std::unique_ptr<RunLock> tryAcquire(const std::filesystem::path& lockFile);
    // The same for a run that writes nothing in the folder: the file is never created, and
    // nothing is taken when it is missing. Throws as tryAcquire when it cannot be opened.
    struct Existing;
    static Existing tryAcquireExisting(const std::filesystem::path& lockFile);
    struct Handle;  // the system's handle, kept open while locked
    explicit RunLock(std::unique_ptr<Handle> handle);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

  private:
    std::unique_ptr<Handle> handle_;
};

struct RunLock::Existing {
    std::unique_ptr<RunLock> lock;  // set when taken
    bool heldElsewhere = false;     // another process holds it
};

}  // namespace quimbo::platform
