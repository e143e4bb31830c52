/*
 * Builds one refusal message from a heading, up to twenty listed lines and a count of any lines
 * left over, then throws it with the remedy on its last line.
 */
#include "export/checks/file_refusal.hpp"

#include "common/error.hpp"

namespace quimbo::exporting::checks {

namespace {

constexpr std::size_t kListed = 20;

}  // namespace

void refuseFile(const std::string& what, const std::vector<std::string>& lines,
                const std::string& remedy) {
    std::string message = "No se puede transformar este archivo: " + what + ":";
    for (std::size_t i = 0; i < lines.size() && i < kListed; ++i) {
        message += "\n- " + lines[i];
    }
    // With 23 lines, twenty are listed and "y 3 más." follows.
    if (lines.size() > kListed) {
        message += "\n- y " + std::to_string(lines.size() - kListed) + " más.";
    }
    throw Error(message + "\n" + remedy);
}

}  // namespace quimbo::exporting::checks
