/*
 * Picks codes for newcomers by asking the caller's `taken` predicate about each candidate in turn.
 * The rebuilt code is used when free; otherwise a stem followed by a counter or a letter is tried.
 * Nothing here records the codes handed out, so the predicate must count earlier choices.
 */
#include "export/newcomer_codes.hpp"

#include "common/error.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::exporting {

namespace {

std::string withoutTrailingDigits(const std::string& code) {
    std::size_t end = code.size();
    // Only ASCII digits are stripped: "ABC12" gives "ABC", and a code made only of digits gives
    // "".
    while (end > 0 && code[end - 1] >= '0' && code[end - 1] <= '9') {
        --end;
    }
    return code.substr(0, end);
}

std::string numbered(const std::string& stem, const CodeTaken& taken, bool cutToTen) {
    for (unsigned long number = 1;; ++number) {
        std::string candidate = stem + std::to_string(number);
        // With cutToTen, a candidate of eleven or more characters keeps its first eight and last
        // two: "MATEMATIC12" becomes "MATEMATI12". The loop ends only on a free candidate.
        if (cutToTen && candidate.size() > 10) {
            candidate = text::Left(candidate, 8) + text::Right(candidate, 2);
        }
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

}  // namespace

std::string newTeacherCode(const std::string& rebuilt, const CodeTaken& taken) {
    if (!taken(rebuilt)) {
        return rebuilt;
    }
    // A teacher's numbered code is not cut to ten characters.
    return numbered(withoutTrailingDigits(rebuilt), taken, false);
}

std::string newUnitCode(const std::string& rebuilt, const CodeTaken& taken) {
    if (!taken(rebuilt)) {
        return rebuilt;
    }
    // An empty code keeps an empty stem; any other drops its last character. The letters run from
    // 'A' through byte 0xFF, and the call throws once all of them are taken.
    const std::string stem = rebuilt.empty() ? rebuilt : rebuilt.substr(0, rebuilt.size() - 1);
    for (int letter = 'A'; letter <= 0xFF; ++letter) {
        std::string candidate = stem + static_cast<char>(letter);
        if (!taken(candidate)) {
            return candidate;
        }
    }
    throw Error("Hay demasiadas unidades con la abreviatura " + text::cp1252ToUtf8(stem) +
                "…: se han agotado las letras para las nuevas.");
}

std::string newSubjectCode(const std::string& rebuilt, const CodeTaken& taken) {
    if (!taken(rebuilt)) {
        return rebuilt;
    }
    const std::string stem = rebuilt.empty() ? rebuilt : rebuilt.substr(0, rebuilt.size() - 1);
    // "LENG" taken gives "LEN1", then "LEN2", and so on.
    return numbered(stem, taken, true);
}

}  // namespace quimbo::exporting
