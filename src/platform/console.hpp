#pragma once

// The batch tool's console: its arguments and its output in UTF-8, whatever the system's code
// page.

#include <string>
#include <vector>

namespace quimbo::platform {

// The program's arguments (without the program's name) as UTF-8 texts, whatever the system's
// code page: a path with accents reaches the program as the user typed it.
std::vector<std::string> argumentsAsUtf8(int argc, char** argv);

// For as long as it lives, standard output and error carry our UTF-8 texts unchanged: accents
// shown right in the console, and no line ending rewritten in what is redirected to a file. The
// console's output code page as it was is put back when it goes, and when Ctrl+C or closing the
// window ends the program, so that the console the user typed in shows other programs' text as
// before.
class Utf8Console {
  public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;
};

}  // namespace quimbo::platform
