#pragma once

// A file of the program's own, written in pieces and read back from its start, for what a run
// puts aside on disk instead of holding it in memory until it can be written in its place.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <system_error>

namespace quimbo::platform {

class ScratchFile {
  public:
    // Creates the file beside `target`, named after it (a temporary of it, which a later write of
    // `target` does not take for a leftover of its own); what a killed run left of it is removed
    // first. A file that cannot be created is a failed append.
    explicit ScratchFile(const std::filesystem::path& target);
    ~ScratchFile();  // removes the file
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // False once the system refused a write (a full disk): nothing more is written.
    bool append(std::string_view bytes);
    // Hands everything appended to `take`, in large blocks from the start; false when it could
    // not be read back or `take` refused a block. When the file could not be made or written, the
    // system's refusal is noted as a refused write (takeWriteError), for the message that follows.
    bool readBack(const std::function<bool(std::string_view)>& take);

  private:
    struct Stream;
    std::filesystem::path path_;
    std::unique_ptr<Stream> stream_;
    bool failed_ = false;
    std::error_code error_;  // why the file could not be made or written, where the system said
};

}  // namespace quimbo::platform
