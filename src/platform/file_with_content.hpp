#pragma once

// New files written whole in one go: the tables the engine creates, the journal and the note of a
// replacement. Their sync to disk is owed until something moves them into place (owed_syncs.hpp).

#include <filesystem>
#include <string>

namespace quimbo::platform {

// What a new file asks of the disk: a sync owed until it is paid (below), or none, for a file that
// is never moved into place and whose loss or damage by a power cut is told when it is read.
enum class NewFileSync { Owed, None };

// Creates (or truncates) a file with the given content; throws quimbo::Error naming the file.
// Its sync to disk is owed until it is paid, once, before anything moves the file into place:
// with the other files of its set, side by side (payOwedSyncs), or else by the move itself
// (renameReplacing). A LockedFile that writes it leaves the sync owed, so that a new table is
// synced once, full, and the disk takes a set of new tables as one batch, not one at a time.
void createFileWithContent(const std::filesystem::path& path, const std::string& bytes,
                           NewFileSync sync = NewFileSync::Owed);

}  // namespace quimbo::platform
