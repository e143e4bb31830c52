/*
 * Builds the whole-file moves, copies and removals on the per-system calls, and wraps each one in
 * the fault hooks and the disk-event notes. The order is always: owed syncs paid before a rename,
 * a Moved step noted only after the rename succeeds, and folder syncs noted before they run. Owed
 * syncs are tracked through syncOwed and syncPaid, which let a file created without a sync be
 * synced just before it is moved.
 */
#include "platform/file_moves.hpp"

#include <system_error>

#include "common/error.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/file_move_calls.hpp"
#include "platform/file_with_content.hpp"
#include "platform/owed_syncs.hpp"
#include "platform/paths.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

namespace {

// A file created whose sync is still owed is synced before it is moved (see
// createFileWithContent).
bool paidOwedSync(const fs::path& file) {
    if (!syncOwed(file)) {
        return true;
    }
    // flushFaultInjected notes the FileSynced step, so the observer sees the sync before the Moved
    // step that follows it.
    if (flushFaultInjected(file) || !syncWholeFile(file)) {
        return false;
    }
    // The debt is cleared only after a successful sync; a failed one stays owed for the next
    // attempt.
    syncPaid(file);
    return true;
}

}  // namespace

bool renameReplacing(const fs::path& from, const fs::path& to) {
    // The read-only check comes first, so nothing is synced for a move that would be refused. The
    // sync comes before the rename, so the name never points at content not yet on disk.
    if (markedReadOnly(to) || !paidOwedSync(from) || !renameFileOnto(from, to)) {
        return false;
    }
    noteDiskEvent(DiskStep::Moved, from, to);
    return true;
}

std::vector<fs::path> payOwedSyncs(const std::vector<fs::path>& files) {
    return payOwedSyncsWith(files, syncWholeFile);
}

void moveDirectory(const fs::path& from, const fs::path& to) {
    // The write hook is asked about the destination at offset 0, so a test can refuse the move
    // before anything changes.
    if (writeFaultInjected(to, 0) || !renameFolder(from, to, FolderRename::IntoPlace)) {
        throw Error("No se puede mover la carpeta " + pathToUtf8(from) + " a " + pathToUtf8(to) +
                    ".");
    }
    noteDiskEvent(DiskStep::Moved, from, to);
    // The folder holding `to` is synced after the move is noted, so observers see Moved before
    // FolderSynced.
    syncDirectory(to.parent_path());
}

bool moveFolderAside(const fs::path& from, const fs::path& to) {
    if (writeFaultInjected(to, 0) || !renameFolder(from, to, FolderRename::Aside)) {
        return false;
    }
    noteDiskEvent(DiskStep::Moved, from, to);
    return true;
}

void copyFileDurably(const fs::path& from, const fs::path& to) {
    // A lock violation thrown by copyFileOnto passes through with its own message. Every other
    // failure, including the flush hook, throws the copy error.
    if (writeFaultInjected(to, 0) || !copyFileOnto(from, to) || flushFaultInjected(to) ||
        !syncWholeFile(to)) {
        throw Error("No se puede guardar una copia de " + pathToUtf8(from) +
                    " (¿disco lleno o sin permiso de escritura?).");
    }
}

bool removeFile(const fs::path& path) {
    const FileRemoval removal = deleteFile(path);
    // Only an actual removal is noted. An absent file counts as gone but leaves no Removed step.
    if (removal == FileRemoval::Removed) {
        noteDiskEvent(DiskStep::Removed, path);
    }
    return removal != FileRemoval::Refused;
}

bool canCreateFile(const fs::path& path) {
    // The create hook is asked before anything is made, so a refused creation leaves nothing
    // behind.
    if (createFaultInjected(path)) {
        return false;
    }
    try {
        createFileWithContent(path, "", NewFileSync::None);
    } catch (const std::exception&) {
        // A partly made file is removed too, and the result of that removal is not needed for the
        // answer.
        static_cast<void>(removeFile(path));
        return false;
    }
    static_cast<void>(removeFile(path));
    return true;
}

void syncDirectory(const fs::path& directory) {
    syncDirectories({directory});
}

void syncDirectories(const std::vector<fs::path>& directories) {
    for (const fs::path& directory : directories) {
        // Every step is noted before any sync starts, because the side-by-side syncs finish in no
        // fixed order.
        noteDiskEvent(DiskStep::FolderSynced, directory);  // told in order, as one by one
    }
    syncFolderEntries(directories);
}

void createHiddenDirectory(const fs::path& directory) {
    std::error_code error;
    // The hook is asked only when no folder is there yet, so an existing folder is never refused.
    const bool refused = !fs::is_directory(directory, error) && createFaultInjected(directory);
    if (refused || !createFolderHidden(directory)) {
        throw Error("No se puede crear la carpeta " + pathToUtf8(directory) +
                    ". Compruebe que tiene permiso de escritura en " +
                    pathToUtf8(directory.parent_path()) + ".");
    }
}

}  // namespace quimbo::platform
