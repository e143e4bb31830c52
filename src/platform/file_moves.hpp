#pragma once

// Moving, copying and removing whole files, the pieces from which a set of working tables is
// replaced all at once; and trying whether a file can be made somewhere.

#include <filesystem>
#include <vector>

// Every path is on one volume (the exchange directory). A move is one
// atomic rename. A file move leaves its folders' entries to the caller, which syncs each folder
// it moved files between once, after the last of its moves and before it records them as made
// (syncDirectory: POSIX fsync of the folder; on Windows, which has no such call, a move is as
// durable as the file system's journal makes it). On Windows every call here is tried again for
// a few seconds while another program (a scanner, an indexer) holds one of its files for a
// moment.
namespace quimbo::platform {

// Moves `from` to `to`, replacing a file already at `to` unless it is marked read-only: false when
// the system refused it (held by another program, no permission...); the caller words the
// message, naming what the user knows. The file must have been synced to disk before (a file
// whose sync is owed, see createFileWithContent, is synced here first); the folders' entries are
// not synced here (see above).
bool renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Syncs to disk, side by side, every file among `files` whose sync is owed (see
// createFileWithContent), and gives those that could not be synced: a set of new tables reaches
// the disk as one batch rather than one after another.
std::vector<std::filesystem::path> payOwedSyncs(const std::vector<std::filesystem::path>& files);

// Renames the folder `from` to `to`, which must not exist, and syncs the entries of the folder
// it is in. Throws quimbo::Error naming the folder.
void moveDirectory(const std::filesystem::path& from, const std::filesystem::path& to);

// Renames the folder `from` to `to`, which must not exist, syncing nothing: for a folder that is
// only cleared out of the way, whose new name no later step relies on. False when the system
// refused it.
bool moveFolderAside(const std::filesystem::path& from, const std::filesystem::path& to);

// Copies `from` to a new file `to` (replacing one there) and syncs it to disk. Throws
// quimbo::Error naming `from` alone: the copy is the program's own business.
void copyFileDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the file `path` (never a folder); true when it is gone, or was never there.
bool removeFile(const std::filesystem::path& path);

// Whether a file can be made at `path` now: one of no bytes is made there and removed at once.
// Nothing of it is synced, since nothing of it is kept.
bool canCreateFile(const std::filesystem::path& path);

// Syncs the entries of `directory` (files created, moved or removed in it) where the system can;
// nothing on Windows.
void syncDirectory(const std::filesystem::path& directory);

// Syncs the entries of each of `directories`, side by side: the disk commits them as one.
void syncDirectories(const std::vector<std::filesystem::path>& directories);

// Creates `directory` when it is missing, hidden from the user where the system hides folders
// by an attribute (a leading dot in its name already hides it elsewhere). Throws quimbo::Error.
void createHiddenDirectory(const std::filesystem::path& directory);

}  // namespace quimbo::platform
