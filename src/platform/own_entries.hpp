#pragma once

// What the program may do with the entries of its own work folder: tell a real file or folder
// from a link to somewhere else (a symbolic link, a junction or any other reparse point), tell
// whether one could be made, list a folder saying when it cannot be read, and remove a tree
// without ever following a link out of it.

#include <filesystem>
#include <vector>

namespace quimbo::platform {

enum class EntryKind {
    Missing,
    File,    // a regular file of its own
    Folder,  // a real folder
    Link,    // a symbolic link, junction or other reparse point, whatever it points to
    Other,   // a device, pipe or socket
};

// What `path` itself is, without following it when it is a link.
EntryKind entryKind(const std::filesystem::path& path);

// Whether the system would let the program make `entry` (a file or a folder) in the folder that
// holds it, told without making anything there: for a run that must write nothing in a folder yet
// fail where a run that writes there would. The creation hook of the fault table is asked first.
bool mayCreate(const std::filesystem::path& entry);

// The entries of `folder`. Throws quimbo::Error naming the folder when it cannot be read.
std::vector<std::filesystem::path> listFolder(const std::filesystem::path& folder);

// Removes `path` and, when it is a real folder, everything in it; a link inside is removed as a
// link, never followed. Files marked read-only are removed all the same: these are our own copies.
// False when something could not be removed (what could be is gone).
bool removeOwnTree(const std::filesystem::path& path);

// Removes each of `paths` as removeOwnTree does, several at once: removing a set of tables is
// mostly the system freeing their space, which it does for several files at once. False when
// something could not be removed (what could be is gone).
bool removeOwnTreesSideBySide(const std::vector<std::filesystem::path>& paths);

}  // namespace quimbo::platform
