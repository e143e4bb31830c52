#pragma once

// The main program's command line as Tempario gives it: the direction to start and Tempario's
// window handle. The batch tool's options are cli/command_line's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quimbo::app {

// The direction that Tempario asks for in argument 1.
enum class StartDirection { None, Importar, Exportar };

// Only exactly two arguments have an effect: argument 1, lower-cased and otherwise compared
// exactly, names the direction started when the window is shown.
StartDirection startDirection(const std::vector<std::string>& arguments);

// Argument 2 is Tempario's window handle in hexadecimal without prefix; it is read as "$" +
// text, a hexadecimal 32-bit integer. Throws quimbo::Error with the integer message,
// "'$<text>' no es un valor entero válido", when it is not one.
std::uint32_t windowHandle(const std::string& argument);

}  // namespace quimbo::app
