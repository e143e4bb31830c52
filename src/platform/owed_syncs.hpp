#pragma once

// The files created by createFileWithContent (file_with_content.hpp) whose sync to disk is still
// owed: recorded at the creation, asked by whatever syncs a file or moves one, and forgotten once
// the sync was made, so that a set of new tables reaches the disk as one batch.

#include <filesystem>
#include <functional>
#include <vector>

namespace quimbo::platform {

void owedSync(const std::filesystem::path& path);
bool syncOwed(const std::filesystem::path& path);
void syncPaid(const std::filesystem::path& path);

// Pays the owed syncs among `files` side by side, each by `syncFile` (the system's sync of one
// whole file), and gives the files whose sync failed: their sync stays owed.
std::vector<std::filesystem::path> payOwedSyncsWith(
    const std::vector<std::filesystem::path>& files,
    const std::function<bool(const std::filesystem::path&)>& syncFile);

}  // namespace quimbo::platform
