#pragma once

// Every system call that tests make fail, behind one table of hooks (writes, file creations,
// syncs, removals, files held by another program), and the observer of each step that makes files
// durable: every fault seam in one place.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>

namespace quimbo::platform {

// What a file call was doing. On Windows a moment's hold by another program is told apart
// differently for each (see busy_retry.hpp); the busy hook below is told which one it is.
enum class FileCall {
    Open,    // opening or creating a file
    Bytes,   // reading or writing bytes of an open file
    Move,    // moving or renaming onto a name (replacing what is there)
    Delete,  // deleting a file or an empty folder
};

// What makes the program's files durable, in the order it happens: a file synced to disk, a file
// or folder moved (renamed) into place, the entries of a folder synced (on Windows, which has no
// such call, the moment it would be made), a file removed.
enum class DiskStep { FileSynced, Moved, FolderSynced, Removed };
struct DiskEvent {
    DiskStep step;
    std::filesystem::path path;  // the file or folder; for a move, where it came from
    std::filesystem::path to;    // for a move, where it went
};

// When set, a write whose path and offset it accepts fails as a full disk would. It covers every
// file the program writes: table rows and headers, new tables, and the files replaced atomically
// (the HORARIOS document, Tempario.ini), whose offset is 0.
using WriteFault = std::function<bool(const std::filesystem::path&, std::uint64_t offset)>;
// When set, creating a file that it answers with an error fails with that error (an errno value),
// as the system would refuse it: a read-only volume, a disk that takes no more files. It covers
// the temporary files through which files are replaced atomically, the scratch files put aside
// beside them, and the program's own folders (a folder already there is not asked about).
using CreateFault = std::function<std::error_code(const std::filesystem::path&)>;
// When set, syncing a file that it accepts to disk fails as a failing disk would. It covers every
// sync of a file the program creates or writes before it is moved into place: each such sync asks
// flushFaultInjected first, which also tells the disk observer of it.
using FlushFault = std::function<bool(const std::filesystem::path&)>;
// When set, a tree holding an entry that it accepts is not removed at all, as a folder that
// refuses deletion would be (a file some program keeps open, no permission).
using RemovalFault = std::function<bool(const std::filesystem::path&)>;
// Windows only: when set, each attempt of a file call first asks it; a nonzero answer is the
// system error (a DWORD) that the attempt fails with, as if another program held the file. It
// covers every call made through retryWhileBusy.
using BusyFault = std::function<unsigned long(FileCall, const std::filesystem::path&)>;
// When set, told of every DiskEvent as it happens (a file's sync just before it is made, a move
// just after it succeeded), so that a test can check the order that makes a killed or
// interrupted run recoverable, and count the syncs.
using DiskObserver = std::function<void(const DiskEvent&)>;

// The table. Every slot is empty outside tests; a test sets a slot between runs and empties it
// when it is done (tests/support/injected_fault.hpp does both for a scope). The one seam that is
// no system call, the window's message boxes, is answered through setMessagePresenterForTesting in
// gui/message_box.hpp, since nothing here may know of Qt.
struct FaultHooks {
    WriteFault write;
    CreateFault create;
    FlushFault flush;
    RemovalFault removal;
    BusyFault busy;
    DiskObserver diskObserver;
};
FaultHooks& faultHooks();

// What the program's file calls ask the table, each just before the system call it stands for.
bool writeFaultInjected(const std::filesystem::path& path, std::uint64_t offset);
std::error_code createFaultInjected(const std::filesystem::path& path);
bool flushFaultInjected(const std::filesystem::path& path);  // also notes the FileSynced step
// Whether the tree at `tree` holds an entry (itself included) that the removal hook accepts.
bool removalFaultInjected(const std::filesystem::path& tree);
// The busy hook's answer, 0 when it is empty.
unsigned long busyFaultInjected(FileCall call, const std::filesystem::path& path);
void noteDiskEvent(DiskStep step, const std::filesystem::path& path,
                   const std::filesystem::path& to = {});

// Held while a hook is asked: pieces run side by side ask the hooks one at a time, so that a
// test's counts need no guard of their own.
std::unique_lock<std::recursive_mutex> testHookTurn();

}  // namespace quimbo::platform
