#pragma once

// A folder of the program's own in the system's folder for temporary files, removed with
// everything in it when it goes: where a run works that must leave no trace anywhere else.

#include <filesystem>

namespace quimbo::platform {

class PrivateFolder {
  public:
    // Throws quimbo::Error when no folder can be made there.
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace quimbo::platform
