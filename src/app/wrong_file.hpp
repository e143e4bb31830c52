#pragma once

// What a file chosen in place of a Séneca file is, when it is one that the user is likely to take
// for it: a review page that this program wrote beside the Séneca file, or a dBase table.

#include <optional>
#include <string>

namespace quimbo::app {

// The sentence that says what the file at `file` (UTF-8 path) is and which file to choose
// instead: "El archivo … es la página de revisión de una exportación…"; nothing when it is none
// of those.
std::optional<std::string> wrongFileDescription(const std::string& file);

}  // namespace quimbo::app
