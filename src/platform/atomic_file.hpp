#pragma once

// Writing a file all or nothing, through a hidden temporary beside it that replaces it once
// complete; and reading a whole file.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quimbo::platform {

// Whether replacing a file syncs its folder's entries before returning, so that the new file is
// on disk when the call returns, or leaves that to the caller, which syncs the folder once after
// several moves into it.
enum class FolderSync { Now, ByCaller };

// Writes a file through a temporary file in the same directory that replaces the target only
// once it is complete (synced to disk), so an earlier file is never left half-written.
// `writeTemporary` receives the temporary path and must write the whole content there (it throws
// on failure).
void replaceFileAtomically(const std::filesystem::path& target,
                           const std::function<void(const std::filesystem::path&)>& writeTemporary,
                           FolderSync folderSync = FolderSync::Now);

// The first half of replaceFileAtomically, so that the move into place may wait for something
// else: the file written whole beside its target and synced, waiting to take the target's place.
// Dropped without being put in place, it is removed.
class FileBesideItsPlace {
  public:
    // Throws quimbo::Error naming `target`, as replaceFileAtomically does, and leaves nothing.
    FileBesideItsPlace(const std::filesystem::path& target, const std::string& bytes);
    FileBesideItsPlace(const FileBesideItsPlace&) = delete;
    FileBesideItsPlace& operator=(const FileBesideItsPlace&) = delete;
    ~FileBesideItsPlace();

    // The second half: the file takes its target's place. Throws quimbo::Error naming the
    // target when it cannot, and the file beside it is removed.
    void putInPlace(FolderSync folderSync = FolderSync::Now);

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool placed_ = false;
};

// Creates `temporary` (hidden: by its leading dot, and on Windows by its attribute too) and
// hands its descriptor to `write`, which returns false when it failed;
// the file is then synced and closed. Throws quimbo::Error naming `target` on any failure; an
// exception from `write` closes the file and goes on.
void writeThroughDescriptor(const std::filesystem::path& target,
                            const std::filesystem::path& temporary,
                            const std::function<bool(int descriptor)>& write);

// What writeThroughDescriptor does on every system once the temporary is open as `descriptor`:
// hands it to `write`, syncs it with `sync` and closes it with `close` (the system's own calls),
// and throws quimbo::Error saying why `target` could not be written. The descriptor is closed
// in every case.
void writeAndCloseDescriptor(const std::filesystem::path& target,
                             const std::filesystem::path& temporary, int descriptor,
                             const std::function<bool(int descriptor)>& write, int (*sync)(int),
                             int (*close)(int));

// Shows a complete temporary file again just before it takes its target's place, so that the
// target is not left hidden (on Windows a move keeps the attributes of the file moved).
void unhideTemporary(const std::filesystem::path& temporary);
// Hides a temporary file made otherwise (on Windows by its attribute; elsewhere the leading dot
// of its name already hides it).
void hideTemporary(const std::filesystem::path& temporary);

// Writes all of `bytes` to an open descriptor; false when the system refused part of it.
bool writeAllTo(int descriptor, std::string_view bytes);

// Convenience: the whole content given as bytes.
void writeFileAtomically(const std::filesystem::path& target, const std::string& bytes,
                         FolderSync folderSync = FolderSync::Now);

// Reads a whole file; throws quimbo::Error naming the file when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

}  // namespace quimbo::platform
