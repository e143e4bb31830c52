#include "platform/locked_file.hpp"

#include "platform/paths.hpp"

namespace quimbo::platform {

Error heldByAnotherProgram(const std::filesystem::path& path) {
    return Error("La tabla " + pathToUtf8(path) +
                 " está en uso por otro programa. Ciérrelo y vuelva a intentarlo.");
}

}  // namespace quimbo::platform
