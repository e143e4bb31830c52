/*
 * Sets one key of one section in the text of an ini file. The text is split into lines that keep
 * their own endings, the line list is edited, and the lines are joined back, so untouched lines
 * come out byte for byte. UTF-16LE content is turned into UTF-8, edited in the same way and turned
 * back, with its mark and any odd trailing byte restored. Section and key names are matched
 * through std::tolower, ignoring the blanks around them.
 */
#include "text/ini_text.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "text/utf8.hpp"

namespace quimbo::text {

namespace {

struct Line {
    std::string text;    // without its line ending
    std::string ending;  // "\r\n", "\n" or "" for a last line without one
};

// Empty content gives no lines, and content ending in a line feed gives no empty last line, so
// joining the lines rebuilds the content exactly.
std::vector<Line> splitLines(const std::string& content) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t newline = content.find('\n', start);
        if (newline == std::string::npos) {
            // A last line without line feed: a carriage return at its end is its ending.
            std::string text = content.substr(start);
            const bool carriageReturn = !text.empty() && text.back() == '\r';
            if (carriageReturn) {
                text.pop_back();
            }
            lines.push_back({text, carriageReturn ? "\r" : ""});
            break;
        }
        std::size_t textEnd = newline;
        if (textEnd > start && content[textEnd - 1] == '\r') {
            --textEnd;
        }
        lines.push_back({content.substr(start, textEnd - start),
                         content.substr(textEnd, newline + 1 - textEnd)});
        start = newline + 1;
    }
    return lines;
}

// Blanks, tabs and stray carriage returns around names do not count.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::string> sectionName(const std::string& lineText) {
    const std::string t = trimmed(lineText);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
        return trimmed(t.substr(1, t.size() - 2));
    }
    return std::nullopt;
}

bool isKeyLine(const std::string& lineText, const std::string& key) {
    const auto equals = lineText.find('=');
    return equals != std::string::npos &&
           equalIgnoringCase(trimmed(lineText.substr(0, equals)), key);
}

std::string join(const std::vector<Line>& lines) {
    std::string out;
    for (const Line& line : lines) {
        out += line.text;
        out += line.ending;
    }
    return out;
}

const std::string kUtf16Mark = "\xFF\xFE";

}  // namespace

std::string withIniValueInFile(const std::string& content, const std::string& section,
                               const std::string& key, const std::string& value) {
    if (!content.starts_with(kUtf16Mark)) {
        return withIniValue(content, section, key, value);  // the ANSI code page, byte for byte
    }
    const std::string units = content.substr(kUtf16Mark.size());
    const std::string edited = withIniValue(text::utf8FromUtf16Le(units), section, key, value);
    // An odd number of bytes after the mark leaves one byte that no UTF-16 unit holds; it is
    // appended after the re-encoded text so it is not lost.
    const std::string oddByte = units.size() % 2 ? units.substr(units.size() - 1) : "";
    return kUtf16Mark + text::utf16LeFromUtf8(edited) + oddByte;
}

std::string withIniValue(const std::string& content, const std::string& section,
                         const std::string& key, const std::string& value) {
    std::vector<Line> lines = splitLines(content);
    // New lines follow the first line's ending: "\n" only when that line ends with a bare line
    // feed, otherwise "\r\n", which empty content also gets.
    const std::string newline =
        (!lines.empty() && lines.front().ending == "\n") ? std::string("\n") : std::string("\r\n");
    const std::string entry = key + "=" + value;

    std::optional<std::size_t> sectionLine;
    // The section's last non-blank line, or its header, so a new entry goes before the blank lines
    // that part it from the next section: in "[A]\r\nx=1\r\n\r\n[B]\r\n", setting y=2 in A gives
    // "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n".
    std::size_t lastEntryOfSection = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i].text)) {
            // Only the first section with a matching name is searched; the loop stops at the next
            // header after it.
            if (sectionLine) {
                break;  // the section ended before the key was found
            }
            if (equalIgnoringCase(*name, section)) {
                sectionLine = i;
                lastEntryOfSection = i;
            }
            continue;
        }
        if (!sectionLine) {
            continue;
        }
        if (isKeyLine(lines[i].text, key)) {
            // The whole line is replaced, so the key's spelling in the file and any blanks around
            // "=" give way to `key` and `value`.
            lines[i].text = entry;
            return join(lines);
        }
        if (!trimmed(lines[i].text).empty()) {
            lastEntryOfSection = i;
        }
    }

    // A line that gets a line after it needs a full line ending.
    auto ensureEnding = [&](std::size_t index) {
        if (lines[index].ending != "\n" && lines[index].ending != "\r\n") {
            lines[index].ending = newline;
        }
    };
    if (sectionLine) {
        ensureEnding(lastEntryOfSection);
        lines.insert(lines.begin() + static_cast<long>(lastEntryOfSection) + 1, {entry, newline});
        return join(lines);
    }
    if (!lines.empty()) {
        ensureEnding(lines.size() - 1);
    }
    // When the section is missing, it is appended at the end together with the entry: empty
    // content gives "[S]\r\nkey=value\r\n".
    lines.push_back({"[" + section + "]", newline});
    lines.push_back({entry, newline});
    return join(lines);
}

}  // namespace quimbo::text
