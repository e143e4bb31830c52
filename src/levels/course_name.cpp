// Reading a Séneca course name, in divisions: characters as the reading sees them; the grade a
// name states; a name cut into words; and the course name read.

#include "levels/course_name.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "text/cp1252_characters.hpp"

namespace quimbo::levels {

namespace {

// ---- Characters: digits, capitals and plain letters ---------------------------------------------

bool isOrdinalMark(unsigned char c) {
    return c == 0xBA || c == 0xAA || c == 0xB0;  // º ª, and ° typed in their place
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isCapital(unsigned char c) {
    return text::cp1252Character(c).letterCase == text::LetterCase::Capital;
}

bool isSmall(unsigned char c) {
    return text::cp1252Character(c).letterCase == text::LetterCase::Small;
}

// The plain capitals of one Windows-1252 character; empty when it is neither letter nor digit.
std::string plainOf(unsigned char c) {
    // Digits are kept as themselves. Every other byte takes its plain form from the Windows-1252
    // character table, which is empty for anything that is neither letter nor digit.
    if (isDigit(static_cast<char>(c))) {
        return std::string(1, static_cast<char>(c));
    }
    return std::string(text::cp1252Character(c).plain);
}

bool isWordCharacter(unsigned char c) {
    // Dots and ordinal marks count as word characters so that "E.S.O." and "1.º" stay one token in
    // tokensOf. Blanks, commas and parentheses have no plain form, so they split tokens.
    return c == '.' || isOrdinalMark(c) || !plainOf(c).empty();
}

std::string lettersOf(std::string_view plain) {
    std::string letters;
    for (char c : plain) {
        // Only A to Z are kept, so digits drop out: lettersOf("1ESO") gives "ESO".
        if (c >= 'A' && c <= 'Z') {
            letters += c;
        }
    }
    return letters;
}

std::string withoutLeadingZeros(std::string digits) {
    // An all-zero string gives "0" rather than an empty one: "00" gives "0", "07" gives "7".
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// ---- The grade a name states --------------------------------------------------------------------

// A grade written with digits, and what follows it in the same run of characters.
struct WrittenGrade {
    std::string grade;
    std::string_view rest;  // "ESO" of "1ºESO"; usually empty
};

// "1º", "1ª", "1.º", "1o", "1er", "2do", "3ro", "4to", "1ºESO": the grade they state. A bare
// number ("1 ESO") counts only at the start of the name.
std::optional<WrittenGrade> gradeOfToken(std::string_view token, bool atStart) {
    std::size_t digits = 0;
    while (digits < token.size() && isDigit(token[digits])) {
        ++digits;
    }
    // No leading digits, or more than two, is no grade: "ESO" and "2024" give nothing.
    if (digits == 0 || digits > 2) {
        return std::nullopt;
    }
    const std::string grade = withoutLeadingZeros(std::string(token.substr(0, digits)));
    std::string_view rest = token.substr(digits);
    // One dot may stand between the number and the mark, as in "1.º".
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
    }
    // After an ordinal mark and any dots, whatever follows is the rest: "1ºESO" gives grade 1 and
    // rest "ESO", and "1º." gives an empty rest.
    if (!rest.empty() && isOrdinalMark(static_cast<unsigned char>(rest.front()))) {
        rest.remove_prefix(1);
        while (rest.starts_with('.')) {
            rest.remove_prefix(1);
        }
        return WrittenGrade{grade, rest};
    }
    // Without a mark, the whole remainder must be an ordinal suffix once trailing dots are dropped
    // and A to Z lowered: "2DO." becomes "do" and gives grade 2, while "1ESO" gives "eso", which
    // is no grade.
    std::string suffix(rest);
    while (suffix.ends_with('.')) {
        suffix.pop_back();
    }
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    static const std::array<std::string_view, 10> kSuffixes = {"o",  "a",  "er", "ero", "ro",
                                                               "do", "to", "vo", "no",  "mo"};
    const bool ordinal = std::find(kSuffixes.begin(), kSuffixes.end(), suffix) != kSuffixes.end();
    // A bare number counts only as the first token: "1 ESO" gives grade 1, but a "3" later in the
    // name gives nothing.
    if (ordinal || (suffix.empty() && atStart)) {
        return WrittenGrade{grade, {}};
    }
    return std::nullopt;
}

std::optional<std::string> gradeOfOrdinalWord(const std::string& plain) {
    static const std::array<std::pair<std::string_view, std::string_view>, 14> kWords = {{
        {"PRIMERO", "1"},
        {"PRIMER", "1"},
        {"PRIMERA", "1"},
        {"SEGUNDO", "2"},
        {"SEGUNDA", "2"},
        {"TERCERO", "3"},
        {"TERCER", "3"},
        {"TERCERA", "3"},
        {"CUARTO", "4"},
        {"CUARTA", "4"},
        {"QUINTO", "5"},
        {"QUINTA", "5"},
        {"SEXTO", "6"},
        {"SEXTA", "6"},
    }};
    for (const auto& [word, grade] : kWords) {
        // Compared with the plain form, which is capitals without accents, so "Primero" and
        // "PRIMERO" both match.
        if (plain == word) {
            return std::string(grade);
        }
    }
    return std::nullopt;
}

// The number after "Nivel" or "Curso": "I" to "VI" or one or two digits.
std::optional<std::string> gradeOfNumeral(const std::string& plain) {
    static const std::array<std::string_view, 6> kRoman = {"I", "II", "III", "IV", "V", "VI"};
    for (std::size_t i = 0; i < kRoman.size(); ++i) {
        // The position in the list plus one is the grade: "IV" sits at index 3 and gives "4".
        if (plain == kRoman[i]) {
            return std::to_string(i + 1);
        }
    }
    // One or two digits, with leading zeros dropped: "01" gives "1".
    if (!plain.empty() && plain.size() <= 2 && std::all_of(plain.begin(), plain.end(), isDigit)) {
        return withoutLeadingZeros(plain);
    }
    return std::nullopt;
}

// ---- A name cut into words ----------------------------------------------------------------------

bool isJoiningWord(const std::string& plain) {
    static const std::array<std::string_view, 17> kJoining = {
        "DE", "DEL", "LA", "LAS", "EL",   "LOS", "Y",   "E", "EN",
        "A",  "AL",  "O",  "U",   "PARA", "CON", "POR", "SU"};
    return std::find(kJoining.begin(), kJoining.end(), plain) != kJoining.end();
}

NameWord wordOf(std::string_view piece, bool dotAfter) {
    NameWord word;
    bool hasSmall = false;
    std::string capitals;
    for (char c : piece) {
        const auto byte = static_cast<unsigned char>(c);
        word.plain += plainOf(byte);
        // The plain form gathers every byte's plain capitals. Separately, the capitals gather the
        // letters of the bytes that are written as capitals.
        hasSmall = hasSmall || isSmall(byte);
        if (isCapital(byte)) {
            capitals += lettersOf(plainOf(byte));
        }
    }
    const std::string letters = lettersOf(word.plain);
    if (hasSmall) {
        word.capitals = capitals;  // "Educación" gives E
    } else {
        // A word with no small letters keeps all its letters only when it has four or fewer. A
        // longer one gives its first letter: "GESTION" gives "G".
        word.capitals = letters.size() <= 4 ? letters : letters.substr(0, 1);  // "FPB", "AULA"
    }
    // The dot marks an abbreviation only after three or more letters, so "Ed." stays a plain word
    // ED.
    word.abbreviated = dotAfter && letters.size() >= 3;
    return word;
}

// The words of one run of letters, digits, dots and ordinal marks: "E.S.O." is the one word ESO,
// "Educ." the abbreviated word EDUC, "Bach.Ciencias" two words.
void appendWords(std::string_view token, std::vector<NameWord>& words) {
    struct Piece {
        std::string_view text;
        bool dotAfter;
    };
    std::vector<Piece> pieces;
    std::size_t start = 0;
    // The loop runs one past the end so that the last piece is flushed. Repeated separators yield
    // no empty pieces. dotAfter is true only when a piece ends at a dot, not at a mark or at the
    // end.
    for (std::size_t i = 0; i <= token.size(); ++i) {
        const bool end = i == token.size();
        if (end || token[i] == '.' || isOrdinalMark(static_cast<unsigned char>(token[i]))) {
            if (i > start) {
                pieces.push_back({token.substr(start, i - start), !end && token[i] == '.'});
            }
            start = i + 1;
        }
    }
    // Two or more pieces that are each a single letter form an acronym: "E.S.O." gives the one
    // word ESO with capitals ESO. "E." alone, or "1.2", is not an acronym.
    const bool acronym =
        pieces.size() >= 2 && std::all_of(pieces.begin(), pieces.end(), [](const Piece& p) {
            return p.text.size() == 1 &&
                   !lettersOf(plainOf(static_cast<unsigned char>(p.text[0]))).empty();
        });
    if (acronym) {
        NameWord word;
        for (const Piece& piece : pieces) {
            word.plain += plainOf(static_cast<unsigned char>(piece.text[0]));
        }
        word.capitals = lettersOf(word.plain);
        words.push_back(word);
        return;
    }
    for (const Piece& piece : pieces) {
        words.push_back(wordOf(piece.text, piece.dotAfter));
    }
}

std::vector<std::string_view> tokensOf(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isWordCharacter(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && isWordCharacter(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        // Tokens are views into the input, so they live only as long as the caller's text.
        tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

std::vector<NameWord> withoutJoiningWords(std::vector<NameWord> words) {
    std::erase_if(words, [](const NameWord& word) {
        return word.plain.empty() || isJoiningWord(word.plain);
    });
    return words;
}

}  // namespace

// ---- The course name read -----------------------------------------------------------------------

std::string CourseName::studiesKey() const {
    // Words are joined by single blanks. The key is empty when there are no studies words.
    std::string key;
    for (const NameWord& word : studies) {
        key += (key.empty() ? "" : " ") + word.plain;
    }
    return key;
}

// Example "2º C.F.G.M. (Gestión Administrativa)": the words CFGM, GESTION and ADMINISTRATIVA give
// the capitals CFGM, G and A. That makes "CFGMGA", which is cut to "CFGMG".
std::string CourseName::capitalsCode() const {
    std::string code;
    for (const NameWord& word : studies) {
        code += word.capitals;
    }
    if (code.size() < 2) {  // "Curso de apoyo": the initials of its words say more
        std::string initials;
        for (const NameWord& word : studies) {
            initials += lettersOf(word.plain).substr(0, 1);
        }
        // "Curso de apoyo": the capitals give only "C", the initials give "CA", and the longer one
        // wins.
        code = initials.size() > code.size() ? initials : code;
    }
    if (code.size() == 1 && studies.size() == 1) {  // one word: its first letters, not one
        // "Bachillerato": the capitals and the initials both give "B", so the first three letters
        // give "BAC".
        code = lettersOf(studies.front().plain).substr(0, 3);
    }
    return code.substr(0, 5);
}

CourseName readCourseName(std::string_view cp1252) {
    CourseName name;
    std::vector<NameWord> words;
    bool atStart = true;
    for (std::string_view token : tokensOf(cp1252)) {
        // Only the first grade found is kept. A later grade token still adds its rest, but its
        // digits are not added as a word.
        if (const auto grade = gradeOfToken(token, atStart)) {
            if (name.grade.empty()) {
                name.grade = grade->grade;
            }
            appendWords(grade->rest, words);
            atStart = false;
            continue;
        }
        atStart = false;
        appendWords(token, words);
    }
    std::vector<NameWord> rest;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Words are read as a grade only while no grade has been found. Once "1º" has given a
        // grade, a later "Primero" or "Curso" stays among the studies.
        if (name.grade.empty()) {
            if (const auto grade = gradeOfOrdinalWord(words[i].plain)) {
                name.grade = *grade;
                continue;
            }
            // "Nivel" or "Curso" followed by a numeral uses up both words: "Curso II de
            // Bachillerato" gives grade 2 and the studies BACHILLERATO.
            const bool counted = words[i].plain == "NIVEL" || words[i].plain == "CURSO";
            if (counted && i + 1 < words.size()) {
                if (const auto grade = gradeOfNumeral(words[i + 1].plain)) {
                    name.grade = *grade;
                    ++i;
                    continue;
                }
            }
        }
        rest.push_back(words[i]);
    }
    // Joining words are dropped only after the grade is read, so "Primero de Bachillerato" gives
    // grade 1 and the one word BACHILLERATO.
    name.studies = withoutJoiningWords(std::move(rest));
    return name;
}

std::vector<NameWord> studiesWords(std::string_view cp1252) {
    std::vector<NameWord> words;
    // No grade is read here, so a token such as "1º" stays as the word "1".
    for (std::string_view token : tokensOf(cp1252)) {
        appendWords(token, words);
    }
    return withoutJoiningWords(std::move(words));
}

bool sameWord(const NameWord& a, const NameWord& b) {
    // Two abbreviated words match when either begins with the other. Two words that are not
    // abbreviated must be equal.
    return a.plain == b.plain || (a.abbreviated && b.plain.starts_with(a.plain)) ||
           (b.abbreviated && a.plain.starts_with(b.plain));
}

}  // namespace quimbo::levels
