/*
 * Reads the --niveles file into answers keyed by CLAVE. The content is first brought to
 * Windows-1252 text. The header line locates CLAVE, NIVEL and CURSO by trimmed, upper-cased name,
 * and each later row gives one answer. Rows with an empty CLAVE are skipped. An answer wider than
 * its CURSOST field is refused, and so is a CLAVE repeated with a different answer, with both
 * lines named. Every refusal throws Error naming the file, before anything is written.
 */
#include "cli/level_answers.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "text/csv.hpp"

namespace quimbo::cli {

namespace {

// Header names compare after AllTrim and upperAToZ, so " clave " finds the CLAVE column.
std::string header(const std::string& name) {
    return text::upperAToZ(text::AllTrim(name));
}

// The leftmost matching column wins, so a header that names CLAVE twice uses the first one.
std::optional<std::size_t> column(const std::vector<std::string>& names, const char* wanted) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (header(names[i]) == wanted) {
            return i;
        }
    }
    return std::nullopt;
}

// A row shorter than the header gives an empty, trimmed cell instead of failing.
std::string cell(const std::vector<std::string>& row, std::size_t index) {
    return index < row.size() ? text::AllTrim(row[index]) : "";
}

// One answer and the line of the file that gives it.
struct Answer {
    LevelAndGrade value;
    int line = 0;
};

// The width of a CURSOST field, in Windows-1252 characters (one byte each).
std::size_t widthInCursost(const std::string& field) {
    // A field that is not among the CURSOST fields gives width 0, which refuses any non-empty
    // value.
    for (const access::FieldDefinition& definition : tempario::cursostFields()) {
        if (definition.name == field) {
            return static_cast<std::size_t>(definition.size);
        }
    }
    return 0;
}

// An answer longer than its CURSOST field would be cut where nobody sees it, and two courses
// could end up with one level (ESOPRA and ESOPRB both ESOPR): it is refused instead.
void requireFits(const Answer& answer, const std::string& label) {
    for (const auto& [field, value] :
         {std::pair<std::string, const std::string&>{"NIVEL", answer.value.nivel},
          {"CURSO", answer.value.curso}}) {
        const std::size_t width = widthInCursost(field);
        // Sizes count bytes of Windows-1252 text, one per character. With a width of 5, "ESOPRA"
        // (6 bytes) is refused rather than cut to "ESOPR".
        if (value.size() > width) {
            throw Error("El archivo de niveles " + label + ", línea " +
                        std::to_string(answer.line) + ": el " + field + " «" +
                        text::cp1252ToUtf8(value) + "» tiene " + std::to_string(value.size()) +
                        " caracteres, y Tempario solo guarda " + std::to_string(width) +
                        ". Acórtelo. No se ha modificado nada.");
        }
    }
}

bool sameAnswer(const LevelAndGrade& a, const LevelAndGrade& b) {
    return a.nivel == b.nivel && a.curso == b.curso;
}

std::string shown(const LevelAndGrade& answer) {
    return "NIVEL «" + text::cp1252ToUtf8(answer.nivel) + "», CURSO «" +
           text::cp1252ToUtf8(answer.curso) + "»";
}

}  // namespace

std::map<std::string, LevelAndGrade> parseLevelAnswers(const std::string& content,
                                                       const std::string& label) {
    std::vector<text::CsvLine> lines;
    try {
        // As any Windows tool saved it: UTF-16 or UTF-8 (with or without a mark), or ANSI.
        lines = text::parseCsvLines(text::textFileToCp1252(content));
    } catch (const Error& error) {
        throw Error("El archivo de niveles " + label + " no se puede leer: " + error.what());
    }
    // An empty file has no header line, so all three columns count as missing and the header error
    // is thrown.
    const auto clave = lines.empty() ? std::nullopt : column(lines.front().fields, "CLAVE");
    const auto nivel = lines.empty() ? std::nullopt : column(lines.front().fields, "NIVEL");
    const auto curso = lines.empty() ? std::nullopt : column(lines.front().fields, "CURSO");
    if (!clave || !nivel || !curso) {
        throw Error("El archivo de niveles " + label +
                    " debe tener en su primera línea las columnas CLAVE, NIVEL y CURSO "
                    "separadas por \";\".");
    }
    std::map<std::string, Answer> answers;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string>& row = lines[i].fields;
        const std::string key = cell(row, *clave);
        // A row without a CLAVE gives no answer, so blank lines and trailing empty rows are
        // ignored.
        if (key.empty()) {
            continue;
        }
        const Answer answer{{cell(row, *nivel), cell(row, *curso)}, lines[i].number};
        requireFits(answer, label);
        // emplace keeps the first answer for a CLAVE. A later identical answer is dropped
        // silently, and a different one is refused with both line numbers.
        const auto [earlier, added] = answers.emplace(key, answer);
        if (!added && !sameAnswer(earlier->second.value, answer.value)) {
            throw Error("El archivo de niveles " + label +
                        " da dos respuestas distintas para la "
                        "CLAVE " +
                        text::cp1252ToUtf8(key) + ": la línea " +
                        std::to_string(earlier->second.line) + " (" + shown(earlier->second.value) +
                        ") y la línea " + std::to_string(answer.line) + " (" + shown(answer.value) +
                        "). Deje una sola. No se ha modificado nada.");
        }
    }
    // The line numbers were needed only for the messages, so the result keeps just each CLAVE's
    // level and grade.
    std::map<std::string, LevelAndGrade> values;
    for (const auto& [key, answer] : answers) {
        values.emplace(key, answer.value);
    }
    return values;
}

std::map<std::string, LevelAndGrade> readLevelAnswers(const std::filesystem::path& file) {
    const std::string label = platform::pathToUtf8(file);
    std::string content;
    try {
        // Any failure to read the file is replaced by a message naming it, and the underlying
        // detail is not passed on.
        content = platform::readWholeFile(file);
    } catch (const Error&) {
        throw Error("No se puede leer el archivo de niveles " + label + ".");
    }
    return parseLevelAnswers(content, label);
}

}  // namespace quimbo::cli
