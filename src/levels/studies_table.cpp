/*
 * Reads the table of known studies and answers which of its entries a course name belongs to. The
 * bytes are turned into Windows-1252, comment lines are blanked, and the rest is split into
 * ";"-separated lines. The header line must name NIVEL and ESTUDIOS; every later line becomes one
 * KnownStudies whose ways are split at "|". Parsing stops at the first bad line with an Error
 * naming the file and line. overlaid merges a school table over the shipped one, and find picks
 * the entry whose longest matching way has the most words.
 */
#include "levels/studies_table.hpp"

#include <algorithm>
#include <unordered_map>

#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/paths.hpp"
#include "text/case_folding.hpp"
#include "text/codepage.hpp"
#include "text/csv.hpp"

namespace quimbo::levels {

namespace {

using text::cp1252ToUtf8;

// The text with every line that starts with "#" left empty, so that the other lines keep
// their numbers and a comment may hold any character.
std::string withoutComments(const std::string& text) {
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
        // find gives npos on the last line when it has no line feed; min turns that into the end
        // of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (text[start] != '#') {
            kept.append(text, start, end - start);
        }
        // The line feed goes back only where there was one, so a text without a final line feed
        // does not gain one.
        if (end < text.size()) {
            kept += '\n';
        }
        start = end + 1;
    }
    return kept;
}

// Splits ESTUDIOS at "|" into the words of each way: "A|B C" gives two ways, and "A|" gives a
// second, empty way that parse refuses.
std::vector<std::vector<NameWord>> waysOf(const std::string& studiesText) {
    std::vector<std::vector<NameWord>> ways;
    std::size_t start = 0;
    // The "<=" makes a text with no bar, even an empty one, still give one way.
    while (start <= studiesText.size()) {
        const std::size_t bar = std::min(studiesText.find('|', start), studiesText.size());
        ways.push_back(studiesWords(std::string_view(studiesText).substr(start, bar - start)));
        start = bar + 1;
    }
    return ways;
}

// True when every word of `way` stands among the words of the course name.
bool standsIn(const std::vector<NameWord>& way, const std::vector<NameWord>& name) {
    // An empty way would stand in every name; parse refuses such ways, so none reaches here.
    return std::all_of(way.begin(), way.end(), [&](const NameWord& word) {
        return std::any_of(name.begin(), name.end(),
                           [&](const NameWord& other) { return sameWord(word, other); });
    });
}

}  // namespace

StudiesTable StudiesTable::read(const std::filesystem::path& file) {
    const std::string label = platform::pathToUtf8(file);
    std::string bytes;
    try {
        // Any read error is reported as this message, which says the table must be beside the
        // program.
        bytes = platform::readWholeFile(file);
    } catch (const Error&) {
        throw Error("No se puede leer la tabla de estudios " + label +
                    ", que debe estar junto al programa: de ella salen los niveles que se "
                    "proponen para los cursos.");
    }
    return parse(bytes, label);
}

StudiesTable StudiesTable::parse(const std::string& bytes, const std::string& label) {
    std::vector<text::CsvLine> lines;
    try {
        // The conversion to Windows-1252 comes first, so the 5-character limit on NIVEL counts one
        // byte per character. Blanking comments before the split keeps the file's line numbers for
        // the messages.
        lines = text::parseCsvLines(withoutComments(text::textFileToCp1252(bytes)));
    } catch (const Error& error) {
        throw Error("La tabla de estudios " + label + " no se puede leer: " + error.what());
    }
    // With no lines at all, both columns are missing and the header error below is thrown.
    const auto levelColumn =
        lines.empty() ? std::nullopt : text::csvColumn(lines.front().fields, "NIVEL");
    const auto studiesColumn =
        lines.empty() ? std::nullopt : text::csvColumn(lines.front().fields, "ESTUDIOS");
    if (!levelColumn || !studiesColumn) {
        throw Error("La tabla de estudios " + label +
                    " debe tener en su primera línea las columnas NIVEL y ESTUDIOS separadas "
                    "por \";\".");
    }
    StudiesTable table;
    std::unordered_map<std::string, int> lineOfLevel;  // by the NIVEL folded, for the repeated
    // Starts at 1 to skip the header line.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const text::CsvLine& line = lines[i];
        const std::string where =
            "La tabla de estudios " + label + ", línea " + std::to_string(line.number) + ": ";
        const std::string nivel = text::csvCell(line.fields, *levelColumn);
        const std::string studiesText = text::csvCell(line.fields, *studiesColumn);
        // Rows with both cells empty, including blanked comments, are skipped without error.
        if (nivel.empty() && studiesText.empty()) {
            continue;
        }
        if (nivel.empty()) {
            throw Error(where + "falta el NIVEL.");
        }
        if (nivel.size() > 5) {
            throw Error(where + "el NIVEL «" + cp1252ToUtf8(nivel) +
                        "» tiene más de 5 caracteres.");
        }
        if (nivel.find(' ') != std::string::npos) {
            throw Error(where + "el NIVEL «" + cp1252ToUtf8(nivel) + "» tiene espacios.");
        }
        KnownStudies studies{nivel, waysOf(studiesText), line.number};
        if (std::any_of(studies.ways.begin(), studies.ways.end(),
                        [](const auto& way) { return way.empty(); })) {
            throw Error(where + "faltan los ESTUDIOS del NIVEL «" + cp1252ToUtf8(nivel) +
                        "», o una de sus formas separadas por \"|\" no tiene ninguna palabra.");
        }
        // Folding the case makes "ESO" on one line and "eso" on a later one a repeat;
        // earlier->second is the first line's number.
        const auto [earlier, first] = lineOfLevel.try_emplace(text::foldCase(nivel), line.number);
        if (!first) {
            throw Error(where + "el NIVEL «" + cp1252ToUtf8(nivel) + "» ya es el de la línea " +
                        std::to_string(earlier->second) +
                        "; cada estudio necesita un NIVEL distinto (ponga sus formas en la "
                        "misma línea, separadas por \"|\").");
        }
        table.entries_.push_back(std::move(studies));
    }
    return table;
}

StudiesTable StudiesTable::overlaid(const StudiesTable& school, const StudiesTable& shipped) {
    StudiesTable table = school;
    // Only the school's entries are checked, so a shipped level is dropped whichever case the
    // school writes it in.
    for (const KnownStudies& studies : shipped.entries_) {
        const bool replaced =
            std::any_of(school.entries_.begin(), school.entries_.end(), [&](const auto& own) {
                return text::foldCase(own.nivel) == text::foldCase(studies.nivel);
            });
        if (!replaced) {
            table.entries_.push_back(studies);
        }
    }
    return table;
}

const KnownStudies* StudiesTable::find(const CourseName& name) const {
    const KnownStudies* best = nullptr;
    // Starting at 0 lets any matching way win. Because of the strict ">", on a tie the first entry
    // found wins, which puts the school's lines first in an overlaid table. For example, with
    // "BACHILLERATO" and "BACHILLERATO ARTES" both in the name, the two-word way wins.
    std::size_t bestWords = 0;
    for (const KnownStudies& studies : entries_) {
        for (const auto& way : studies.ways) {
            if (way.size() > bestWords && standsIn(way, name.studies)) {
                best = &studies;
                bestWords = way.size();
            }
        }
    }
    return best;
}

}  // namespace quimbo::levels
