/*
 * Byte-wise string helpers that treat only the space character as blank, so tabs survive trimming;
 * each returns a new string.
 */
#include "text/clipper.hpp"

namespace quimbo::text {

namespace {
constexpr char kBlank = ' ';

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}
}  // namespace

std::string RTrim(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == kBlank) {
        --end;
    }
    return std::string(text.substr(0, end));
}

std::string LTrim(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == kBlank) {
        ++start;
    }
    return std::string(text.substr(start));
}

// The end is moved first and the start stops at it, so an all-blank input gives an empty string.
std::string AllTrim(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == kBlank) {
        --end;
    }
    while (start < end && text[start] == kBlank) {
        ++start;
    }
    return std::string(text.substr(start, end - start));
}

// A count of zero or below gives an empty string; a count past the length gives the whole text,
// since substr clamps it.
std::string Left(std::string_view text, long long count) {
    if (count <= 0) {
        return {};
    }
    return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

std::string Right(std::string_view text, long long count) {
    if (count <= 0) {
        return {};
    }
    const auto n = static_cast<std::size_t>(count);
    if (n >= text.size()) {
        return std::string(text);
    }
    return std::string(text.substr(text.size() - n));
}

// Keeps only ASCII A–Z, so accented capitals are dropped.
std::string SoloMayusculas(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (isCapital(c)) {
            result += c;
        }
    }
    return result;
}

// Takes the character after each blank, not the first one. "Ana Belén Ruiz" gives "BR"; two blanks
// in a row add the second blank.
std::string Iniciales(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == kBlank) {
            result += text[i + 1];
        }
    }
    return result;
}

// Only ASCII letters change; accented ones stay as they are, unlike foldCase.
std::string upperAToZ(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

std::string capitalised(std::string_view text) {
    std::string out(text);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') {
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    }
    return out;
}

// True for an empty string too.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(kBlank) == std::string_view::npos;
}

}  // namespace quimbo::text
