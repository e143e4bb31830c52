#pragma once

// The help file SENECA.chm read with chmlib for the program's own help window; only that window
// reads it, so it lives with the GUI.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quimbo::gui {

// An HTML Help file (.chm) read with chmlib: its topics by help context number and its pages.
class ChmHelp {
  public:
    // Throws quimbo::Error naming the file when it cannot be opened; the file is not held open.
    explicit ChmHelp(const std::filesystem::path& file);
    ~ChmHelp();
    ChmHelp(const ChmHelp&) = delete;
    ChmHelp& operator=(const ChmHelp&) = delete;

    // The page (a path inside the file, such as "/principal.htm") of a help context number.
    std::optional<std::string> topicForContext(std::uint32_t context) const;
    // A page's bytes; nothing when the file has no such page.
    std::optional<std::string> read(const std::string& page) const;
    // The table of contents as a plain HTML page of links.
    std::string contentsPage() const;

  private:
    std::filesystem::path file_;  // opened for each look-up, never held
};

}  // namespace quimbo::gui
