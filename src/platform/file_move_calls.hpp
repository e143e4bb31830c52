#pragma once

// The system calls beneath the file moves (file_moves.hpp), one implementation per system
// (file_move_calls_posix.cpp, file_move_calls_windows.cpp). The moves themselves, with the order
// of syncs, fault hooks and disk steps around these calls, are written once in file_moves.cpp.

#include <filesystem>
#include <vector>

namespace quimbo::platform {

// Whether `path` is a file marked read-only, which a move never replaces.
bool markedReadOnly(const std::filesystem::path& path);

// Syncs the whole file `path` to disk; false when it could not be.
bool syncWholeFile(const std::filesystem::path& path);

// Renames the file `from` onto `to`, replacing a file there; false when the system refused it.
bool renameFileOnto(const std::filesystem::path& from, const std::filesystem::path& to);

// How much a folder's rename waits for: a move into place as far as the system lets it be made
// durable (on Windows MOVEFILE_WRITE_THROUGH), a move out of the way not at all.
enum class FolderRename { IntoPlace, Aside };
// Renames the folder `from` to `to`, which must not exist; false when the system refused it.
bool renameFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                  FolderRename kind);

// Copies `from` to `to`, replacing a file there; false when it could not be copied. Throws
// quimbo::Error when another program keeps part of `from` locked, whose message the user needs.
bool copyFileOnto(const std::filesystem::path& from, const std::filesystem::path& to);

enum class FileRemoval { Removed, Absent, Refused };
// Deletes the file `path`: Absent when there was none (or its name is too long to be there).
FileRemoval deleteFile(const std::filesystem::path& path);

// Syncs the entries of each of `directories`, side by side, where the system can.
void syncFolderEntries(const std::vector<std::filesystem::path>& directories);

// Creates `directory` when it is missing and hides it where the system hides folders by an
// attribute; false when there is no folder there afterwards.
bool createFolderHidden(const std::filesystem::path& directory);

}  // namespace quimbo::platform
