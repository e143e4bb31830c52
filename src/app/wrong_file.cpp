/*
 * Works out, for a file chosen where a Séneca XML file was expected, a sentence saying what the
 * file really is. wrongFileDescription checks the size first and reads the whole file only when it
 * is small enough. It then tries pageDescription, which looks for one of the kPages titles or for
 * generic HTML markers near the start. After that it tries isTable, which accepts a .dbf name or
 * bytes that parseLayout reads as a dBase layout. tableDescription names the Tempario table when
 * the stem is one of the working tables or SOLUC, and nothing is returned when the file fits none
 * of these.
 */
#include "app/wrong_file.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "access/dbf_layout.hpp"
#include "platform/atomic_file.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::app {

namespace {

// Larger files are neither our pages nor tables that a user would take for a Séneca file; they
// are left to the XML reader's own message.
constexpr std::uintmax_t kLargestLookedInto = 64U * 1024U * 1024U;

// A page of ours: what its title begins with, what it is called in a sentence, and how its name
// is made from the Séneca file's.
struct PageKind {
    // Searched for exactly as written, so this match is case-sensitive.
    const char* title;
    const char* inWords;
    const char* prefix;  // before the Séneca file's name
    const char* suffix;  // after it
};

// Tried in this order, and the first title found in the head decides; only the third kind has a
// prefix as well as a suffix.
constexpr PageKind kPages[] = {
    {"<title>Exportación a Tempario — ", "la página de revisión de una exportación a Tempario", "",
     ".revision-exportacion.html"},
    {"<title>Ensayo de la exportación — ", "la página de un ensayo de la exportación a Tempario",
     "", ".ensayo-exportacion.html"},
    {"<title>Revisión — ", "la página de revisión de un archivo HORARIOS para Séneca",
     "ResultadoQuimbo", ".revision.html"},
};

// Both sides go through upperAToZ before they are compared; a text shorter than the ending is
// false before any substring is taken.
bool endsWithIgnoringCase(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text::upperAToZ(text.substr(text.size() - end.size())) == text::upperAToZ(end);
}

// The Séneca file that a page of ours was made from, when it is still beside it.
std::optional<std::filesystem::path> senecaFileOfPage(const std::filesystem::path& page,
                                                      const PageKind& kind) {
    std::string name = platform::pathToUtf8(page.filename());
    if (!name.starts_with(kind.prefix) || !name.ends_with(kind.suffix)) {
        return std::nullopt;
    }
    // Example: "ResultadoQuimboHorario.xml.revision.html" loses its 15-character prefix and
    // 14-character suffix, leaving "Horario.xml".
    name =
        name.substr(std::string(kind.prefix).size(), name.size() - std::string(kind.prefix).size() -
                                                         std::string(kind.suffix).size());
    const std::filesystem::path seneca = page.parent_path() / platform::pathFromUtf8(name);
    std::error_code error;
    // A name that is only prefix and suffix, or any error from is_regular_file, means no Séneca
    // file; the error_code overload keeps the check from throwing.
    if (name.empty() || !std::filesystem::is_regular_file(seneca, error)) {
        return std::nullopt;
    }
    return seneca;
}

std::optional<std::string> pageDescription(const std::string& file, const std::string& start) {
    // Only the first 4096 bytes are searched, so markers further in are missed; substr copes with
    // shorter files.
    const std::string head = start.substr(0, 4096);
    for (const PageKind& kind : kPages) {
        if (head.find(kind.title) == std::string::npos) {
            continue;
        }
        std::string text = "El archivo " + file + " es " + kind.inWords +
                           ", que este programa escribe para leerla en el navegador, no un "
                           "archivo exportado de Séneca.";
        // The extra sentence names the Séneca file only when it still exists beside the page.
        if (const auto seneca = senecaFileOfPage(platform::pathFromUtf8(file), kind)) {
            return text + " El archivo de Séneca del que se hizo es " +
                   platform::pathToUtf8(*seneca) + ".";
        }
        return text + " Elija el archivo XML que exportó de Séneca.";
    }
    // Generic HTML is found case-insensitively and only after none of our own titles matched.
    const std::string upper = text::upperAToZ(head);
    if (upper.find("<!DOCTYPE HTML") != std::string::npos ||
        upper.find("<HTML") != std::string::npos) {
        return "El archivo " + file +
               " es una página web (HTML), no un archivo exportado de Séneca. Elija el archivo "
               "XML que exportó de Séneca.";
    }
    return std::nullopt;
}

bool isTable(const std::string& file, const std::string& bytes) {
    // A .dbf name alone is enough; other files count as tables only when parseLayout accepts their
    // bytes, and any std::exception it throws means they do not.
    if (endsWithIgnoringCase(file, ".dbf")) {
        return true;
    }
    try {
        static_cast<void>(access::parseLayout(bytes, file));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string tableDescription(const std::string& file) {
    const std::filesystem::path path = platform::pathFromUtf8(file);
    // Example: a path ending in cursos.dbf gives the stem CURSOS.
    const std::string name = text::upperAToZ(platform::pathToUtf8(path.stem()));
    const auto& tables = tempario::workingTableNames();
    // Only a file with a .dbf extension is named as a Tempario table; a table recognised by its
    // bytes alone gets the generic sentence.
    const bool tempario =
        endsWithIgnoringCase(file, ".dbf") &&
        (std::find(tables.begin(), tables.end(), name) != tables.end() || name == tempario::kSoluc);
    return "El archivo " + file + " es " +
           (tempario ? "la tabla " + name + " de Tempario (una tabla dBase),"
                     : std::string("una tabla dBase, como las de Tempario,")) +
           " no un archivo exportado de Séneca. Elija el archivo XML que exportó de Séneca.";
}

}  // namespace

std::optional<std::string> wrongFileDescription(const std::string& file) {
    const std::filesystem::path path = platform::pathFromUtf8(file);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A file whose size cannot be read, or that is larger than 64 MiB, is not read; it is still
    // called a table when its name ends in .dbf.
    if (error || size > kLargestLookedInto) {
        return endsWithIgnoringCase(file, ".dbf") ? std::optional(tableDescription(file))
                                                  : std::nullopt;
    }
    std::string bytes;
    try {
        bytes = platform::readWholeFile(path);
    } catch (const std::exception&) {
        return std::nullopt;  // the XML reader has said what there is to say about it
    }
    // Pages are tried before tables, so an HTML file named .dbf is described as a page.
    if (const auto page = pageDescription(file, bytes)) {
        return page;
    }
    if (isTable(file, bytes)) {
        return tableDescription(file);
    }
    return std::nullopt;
}

}  // namespace quimbo::app
