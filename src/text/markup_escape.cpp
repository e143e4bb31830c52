#include "text/markup_escape.hpp"

#include "text/invisible_characters.hpp"

namespace quimbo::text {

namespace {

// The reference of `c` in `place`, or null when it stays as it is.
const char* referenceOf(char c, MarkupPlace place) {
    switch (c) {
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '&':
            return "&amp;";
        case '"':
            return place == MarkupPlace::XmlText ? nullptr : "&quot;";
        case '\r':
            return place == MarkupPlace::Html ? nullptr : "&#13;";
        case '\n':
            return place == MarkupPlace::XmlAttribute ? "&#10;" : nullptr;
        case '\t':
            return place == MarkupPlace::XmlAttribute ? "&#9;" : nullptr;
        default:
            return nullptr;
    }
}

}  // namespace

void escapeMarkup(std::string_view text, MarkupPlace place, std::string& out) {
    out.clear();
    // A page is read, not parsed again: what cannot be shown there is named.
    const std::string named = place == MarkupPlace::Html ? withInvisibleNamed(text) : std::string();
    if (place == MarkupPlace::Html) {
        text = named;
    }
    for (const char c : text) {
        if (const char* reference = referenceOf(c, place)) {
            out += reference;
        } else {
            out += c;
        }
    }
}

std::string escapeMarkup(std::string_view text, MarkupPlace place) {
    std::string out;
    escapeMarkup(text, place, out);
    return out;
}

}  // namespace quimbo::text
