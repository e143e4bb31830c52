/*
 * Keeps the level and grade given to each course of the last finished export in a CSV file, so
 * that the next export can propose them again. read and parse turn the file into a list of
 * courses, dropping rows that have no key and no name, and rows that lack a level or a grade.
 * byKey and byName return the first match in file order. rememberLevels takes the rows of the
 * Tempario table named by tempario::kCursost, or a given list, and keeps those with a level and
 * grade. It writes them as UTF-8 CSV, only when the file's content would change. Reading failures
 * throw Error with a message for the user, while writing failures are returned as a message
 * instead.
 */
#include "levels/remembered_levels.hpp"

#include <system_error>

#include "access/table.hpp"
#include "common/error.hpp"
#include "export/course_dialog.hpp"
#include "platform/atomic_file.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"
#include "text/codepage.hpp"
#include "text/csv.hpp"

namespace quimbo::levels {

namespace {

std::string problemWith(const std::string& label, const std::string& what) {
    return "El archivo de niveles recordados " + label + " " + what +
           " Corríjalo o bórrelo: solo sirve para proponer los niveles y cursos de la última "
           "exportación.";
}

// Rows come in table order, with all four columns read as text. Any exception reaches
// rememberLevels, which turns it into the returned message.
std::vector<RememberedCourse> cursostRows(const std::filesystem::path& cursosDirectory) {
    std::vector<RememberedCourse> courses;
    access::Table cursos(cursosDirectory, tempario::kCursost);
    cursos.open();
    for (cursos.first(); !cursos.eof(); cursos.next()) {
        courses.push_back({cursos.asText("CLAVE"), cursos.asText("ESTUD"), cursos.asText("NIVEL"),
                           cursos.asText("CURSO")});
    }
    cursos.close();
    return courses;
}

std::vector<RememberedCourse> coursesWithLevels(std::vector<RememberedCourse> cursost) {
    std::erase_if(cursost, [](const RememberedCourse& course) {
        return exporting::levelOrGradeMissing(course.nivel, course.curso);
    });
    return cursost;
}

std::string cannotRemember(const std::filesystem::path& file, const std::string& why) {
    return "Las tablas de Tempario están completas, pero no se han podido guardar los niveles y "
           "cursos para proponerlos en la próxima exportación (" +
           platform::pathToUtf8(file) + "): " + why;
}

}  // namespace

RememberedLevels RememberedLevels::read(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code form does not throw. A missing path or a failed check gives false, so nothing
    // is remembered.
    if (!std::filesystem::is_regular_file(file, error)) {
        return {};  // nothing there, or something that is not a file: nothing remembered
    }
    const std::string label = platform::pathToUtf8(file);
    std::string bytes;
    try {
        bytes = platform::readWholeFile(file);
    } catch (const Error&) {
        throw Error(problemWith(label, "no se puede leer."));
    }
    return parse(bytes, label);
}

RememberedLevels RememberedLevels::parse(const std::string& bytes, const std::string& label) {
    std::vector<std::vector<std::string>> rows;
    try {
        // The bytes are converted to Windows-1252 before parsing, the encoding the course names
        // are read in. A parse error becomes the user's message with its own text added.
        rows = text::parseCsv(text::textFileToCp1252(bytes));
    } catch (const Error& error) {
        throw Error(problemWith(label, std::string("no se puede leer: ") + error.what()));
    }
    // An empty file has no header, so it fails the column check below. ESTUD is optional: without
    // that column every name is empty and only keys can match.
    const auto header = rows.empty() ? std::vector<std::string>() : rows.front();
    const auto clave = text::csvColumn(header, "CLAVE");
    const auto estud = text::csvColumn(header, "ESTUD");
    const auto nivel = text::csvColumn(header, "NIVEL");
    const auto curso = text::csvColumn(header, "CURSO");
    if (!clave || !nivel || !curso) {
        throw Error(problemWith(label,
                                "no tiene en su primera línea las columnas CLAVE, NIVEL y "
                                "CURSO."));
    }
    RememberedLevels remembered;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        RememberedCourse course{text::csvCell(rows[i], *clave),
                                estud ? text::csvCell(rows[i], *estud) : std::string(),
                                text::csvCell(rows[i], *nivel), text::csvCell(rows[i], *curso)};
        // A row with neither key nor name can never be found, and one lacking a level or grade
        // would propose nothing, so both are skipped.
        const bool identified = !course.clave.empty() || !course.estud.empty();
        if (identified && !exporting::levelOrGradeMissing(course.nivel, course.curso)) {
            remembered.courses_.push_back(std::move(course));
        }
    }
    return remembered;
}

const RememberedCourse* RememberedLevels::byKey(const std::string& clave) const {
    for (const RememberedCourse& course : courses_) {
        // An empty key never matches, so courses saved without a key are not found by an empty
        // lookup.
        if (!clave.empty() && course.clave == clave) {
            return &course;
        }
    }
    return nullptr;
}

const RememberedCourse* RememberedLevels::byName(const std::string& estud) const {
    for (const RememberedCourse& course : courses_) {
        if (!estud.empty() && course.estud == estud) {
            return &course;
        }
    }
    return nullptr;
}

std::string rememberedLevelsText(const std::vector<RememberedCourse>& courses) {
    // A byte-order mark, so that a spreadsheet opens the file as UTF-8.
    std::string content =
        "\xEF\xBB\xBF"
        "CLAVE;ESTUD;NIVEL;CURSO\r\n";
    for (const RememberedCourse& course : courses) {
        // Each field is converted from Windows-1252 to UTF-8 and passed through csvField. Fields
        // are separated by ";" and lines end in CR LF.
        for (const std::string* value : {&course.clave, &course.estud, &course.nivel}) {
            content += text::csvField(text::cp1252ToUtf8(*value)) + ";";
        }
        content += text::csvField(text::cp1252ToUtf8(course.curso)) + "\r\n";
    }
    return content;
}

namespace {

// A file that already says the same is left as it is: nothing to write, nothing to sync.
bool sameContent(const std::filesystem::path& file, const std::string& content) {
    std::error_code error;
    // A missing file sets the error and a different size settles the matter without reading.
    // Either way the file is written.
    if (std::filesystem::file_size(file, error) != content.size() || error) {
        return false;
    }
    try {
        return platform::readWholeFile(file) == content;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

std::optional<std::string> rememberLevels(const std::filesystem::path& cursosDirectory,
                                          const std::filesystem::path& file) {
    try {
        // Any std::exception from opening or reading the table becomes the returned message.
        // std::nullopt means the levels were saved.
        return rememberLevels(cursostRows(cursosDirectory), file);
    } catch (const std::exception& error) {
        return cannotRemember(file, error.what());
    }
}

std::optional<std::string> rememberLevels(const std::vector<RememberedCourse>& cursost,
                                          const std::filesystem::path& file) {
    try {
        const std::string content = rememberedLevelsText(coursesWithLevels(cursost));
        // When the content is unchanged, the atomic write is skipped.
        if (!sameContent(file, content)) {
            platform::writeFileAtomically(file, content);
        }
        return std::nullopt;
    } catch (const std::exception& error) {
        return cannotRemember(file, error.what());
    }
}

}  // namespace quimbo::levels
