#pragma once

// A directory's files with their bytes, for tests that check that nothing was changed.

#include <filesystem>
#include <map>
#include <string>

namespace quimbo::test {

// The regular files directly in a directory (not in its folders), by name, with their bytes:
// what "byte for byte as it was" compares.
using Snapshot = std::map<std::string, std::string>;
Snapshot snapshotOf(const std::filesystem::path& directory);

// Everything under a directory, its folders too (with no bytes, a "/" after the name), by path
// relative to it: what "nothing written anywhere in it" compares. A file locked against reading
// (the run lock's file on Windows while a run holds it) is told by its size.
Snapshot treeSnapshotOf(const std::filesystem::path& directory);

}  // namespace quimbo::test
