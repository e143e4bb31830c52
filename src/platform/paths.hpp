#pragma once

// Fixed locations of the system and the case-free lookup of table files; paths to and from
// UTF-8 text.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quimbo::platform {

// Tempario's exchange directory, C:\QTEMP on Windows.
std::filesystem::path qtempDirectory();

// The folder where the file dialog starts: c:\qtemp\seneca.
std::filesystem::path senecaDirectory();

// Directory of the running executable (Tempario.ini, SENEMATERIAS.DBF, SENECA.chm).
std::filesystem::path programDirectory();

// The entry of `directory` whose name equals `fileName` without regard to case, if any.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& directory,
                                                          const std::string& fileName);

// The entries of a folder as read once, for finding several files in it without regard to case
// (a folder that cannot be read holds none).
class FolderListing {
  public:
    explicit FolderListing(const std::filesystem::path& directory);
    // As findFileIgnoringCase: the entry spelt exactly so, else the first spelt so in other case.
    std::optional<std::filesystem::path> find(const std::string& fileName) const;

  private:
    std::vector<std::filesystem::path> entries_;
};

// The path as a C library that only takes narrow names can open it: as it is on Linux; on
// Windows its short 8.3 form (plain ASCII) where the volume has one, else the ANSI code page.
std::string narrowPathForCLibrary(const std::filesystem::path& path);

// Converts between a UTF-8 text and a path of this platform.
std::filesystem::path pathFromUtf8(const std::string& utf8);
std::string pathToUtf8(const std::filesystem::path& path);

}  // namespace quimbo::platform
