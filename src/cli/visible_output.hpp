#pragma once

// An output stream of the batch tool that names every invisible character (U+202E) of what passes
// through it, so that a name from a Séneca file or a table cannot turn a line of the terminal
// around or hide in it.

#include <ostream>
#include <streambuf>
#include <string>

namespace quimbo::cli {

class VisibleOutput : public std::streambuf {
  public:
    explicit VisibleOutput(std::ostream& target) : target_(target) {}
    ~VisibleOutput() override;
    VisibleOutput(const VisibleOutput&) = delete;
    VisibleOutput& operator=(const VisibleOutput&) = delete;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize count) override;
    int sync() override;

  private:
    // Passes on the complete lines held, or everything when `all`.
    void passOn(bool all);

    std::ostream& target_;
    std::string pending_;
};

}  // namespace quimbo::cli
