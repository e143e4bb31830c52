#pragma once

// Files held under an operating-system lock while the table engine uses them, and the test hooks
// through which a write or a sync to disk fails.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

// Creates (or truncates) a file with the given content; throws quimbo::Error naming the file.
// Its sync to disk is owed until it is paid, once, before anything moves the file into place:
// with the other files of its set, side by side (payOwedSyncs), or else by the move itself
// (renameReplacing). A LockedFile that writes it leaves the sync owed, so that a new table is
// synced once, full, and the disk takes a set of new tables as one batch, not one at a time.
void createFileWithContent(const std::filesystem::path& path, const std::string& bytes);

// The files created by createFileWithContent whose sync to disk is still owed: recorded at the
// creation, asked by whatever syncs a file or moves one, and forgotten once the sync was made.
void owedSync(const std::filesystem::path& path);
bool syncOwed(const std::filesystem::path& path);
void syncPaid(const std::filesystem::path& path);

// Pays the owed syncs among `files` side by side, each by `syncFile` (the system's sync of one
// whole file), and gives the files whose sync failed: their sync stays owed.
std::vector<std::filesystem::path> payOwedSyncsWith(
    const std::vector<std::filesystem::path>& files,
    const std::function<bool(const std::filesystem::path&)>& syncFile);

// Test hook: when set, a write whose path and offset it accepts fails as a full disk would. It
// covers every file the program writes: table rows and headers, new tables, and the files
// replaced atomically (the HORARIOS document, Tempario.ini), whose offset is 0.
using WriteFault = std::function<bool(const std::filesystem::path&, std::uint64_t offset)>;
void setWriteFaultForTesting(WriteFault fault);
bool writeFaultInjected(const std::filesystem::path& path, std::uint64_t offset);

// Test hook: when set, creating a file that it answers with an error fails with that error (an
// errno value), as the system would refuse it: a read-only volume, a disk that takes no more
// files. It covers the temporary files through which files are replaced atomically, and the
// scratch files put aside beside them.
using CreateFault = std::function<std::error_code(const std::filesystem::path&)>;
void setCreateFaultForTesting(CreateFault fault);
std::error_code createFaultInjected(const std::filesystem::path& path);

// Test hook: when set, syncing a file that it accepts to disk fails as a failing disk would. It
// covers every sync of a file the program creates or writes before it is moved into place: each
// such sync asks flushFaultInjected first, which also tells the disk observer (below) of it.
using FlushFault = std::function<bool(const std::filesystem::path&)>;
void setFlushFaultForTesting(FlushFault fault);
bool flushFaultInjected(const std::filesystem::path& path);

// What makes the program's files durable, in the order it happens: a file synced to disk, a file
// or folder moved (renamed) into place, the entries of a folder synced (on Windows, which has no
// such call, the moment it would be made), a file removed.
enum class DiskStep { FileSynced, Moved, FolderSynced, Removed };
struct DiskEvent {
    DiskStep step;
    std::filesystem::path path;  // the file or folder; for a move, where it came from
    std::filesystem::path to;    // for a move, where it went
};

// Test hook: when set, told of every DiskEvent as it happens (a file's sync just before it is
// made, a move just after it succeeded), so that a test can check the order that makes a killed
// or interrupted run recoverable, and count the syncs.
using DiskObserver = std::function<void(const DiskEvent&)>;
void setDiskObserverForTesting(DiskObserver observer);
void noteDiskEvent(DiskStep step, const std::filesystem::path& path,
                   const std::filesystem::path& to = {});

}  // namespace quimbo::platform
