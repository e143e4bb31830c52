/*
 * Maps each byte through the Windows-1252 character table to its capital, keeping the length so
 * positions still line up.
 */
#include "text/case_folding.hpp"

#include "text/cp1252_characters.hpp"

namespace quimbo::text {

std::string foldCase(std::string_view cp1252) {
    std::string folded(cp1252);
    for (char& c : folded) {
        c = static_cast<char>(cp1252Character(static_cast<unsigned char>(c)).capital);
    }
    return folded;
}

}  // namespace quimbo::text
