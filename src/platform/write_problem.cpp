#include "platform/write_problem.hpp"

#include <cerrno>

#include "platform/paths.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

namespace {

enum class Problem { Refused, DiskFull, NoMoreFiles, NameTooLong, ReadOnly };

Problem problemOfErrno(int code, WriteStage stage) {
    const Problem full = stage == WriteStage::Creating ? Problem::NoMoreFiles : Problem::DiskFull;
    switch (code) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return full;
        case ENAMETOOLONG:
            return Problem::NameTooLong;
        case EROFS:
            return Problem::ReadOnly;
        default:
            return Problem::Refused;
    }
}

// The letters of a UTF-8 text.
std::size_t lettersOf(const std::string& utf8) {
    std::size_t letters = 0;
    for (const char byte : utf8) {
        letters += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return letters;
}

// "tiene 256 caracteres" where the system counts one unit for each letter of `path`, as it does
// for plain names; else the units it counts, and why they are more than the letters.
std::string lengthText(const fs::path& path, std::size_t length) {
    return lettersOf(pathToUtf8(path)) == length
               ? "tiene " + std::to_string(length) + " caracteres"
               : "ocupa " + std::to_string(length) + " " + lengthUnitsText();
}

}  // namespace

std::string cannotWriteText(const fs::path& target, std::error_code error, WriteStage stage) {
    const std::string file = "No se puede escribir el archivo " + pathToUtf8(target);
    const int code = !error                                       ? 0
                     : error.category() == std::system_category() ? errnoOfSystemCode(error.value())
                                                                  : error.value();
    Problem problem = problemOfErrno(code, stage);
    // A name past the system's limits is the reason whatever code the system gave for it (Windows
    // may say the name is invalid, or the path not found, instead of too long).
    if (problem == Problem::Refused && (lengthOnThisSystem(target.filename()) > kFileNameLimit ||
                                        lengthOnThisSystem(target) > pathLengthLimit())) {
        problem = Problem::NameTooLong;
    }
    switch (problem) {
        case Problem::DiskFull:
            return file + ": el disco está lleno. Libere espacio en él y vuelva a intentarlo.";
        case Problem::NoMoreFiles:
            return file +
                   ": el disco no admite más archivos (está lleno o ha llegado al número máximo "
                   "de archivos). Libere espacio o borre archivos que no necesite y vuelva a "
                   "intentarlo.";
        case Problem::ReadOnly:
            return file +
                   ": el disco es de solo lectura. Use una carpeta de un disco en el que se pueda "
                   "escribir.";
        case Problem::NameTooLong: {
            const std::size_t name = lengthOnThisSystem(target.filename());
            if (name > kFileNameLimit) {
                return file + ": su nombre " + lengthText(target.filename(), name) +
                       " y el sistema admite como mucho " + std::to_string(kFileNameLimit) +
                       ". Acorte el nombre.";
            }
            const std::size_t whole = lengthOnThisSystem(target);
            if (whole > pathLengthLimit()) {
                return file + ": la ruta completa " + lengthText(target, whole) +
                       " y el sistema admite como mucho " + std::to_string(pathLengthLimit()) +
                       ". Use una carpeta de ruta más corta.";
            }
            return file + ": su nombre es más largo de lo que admite ese disco. Acorte el nombre.";
        }
        case Problem::Refused:
            break;
    }
    return file + ". Compruebe que la carpeta existe y que tiene permiso de escritura.";
}

namespace {

thread_local std::error_code lastWriteError;

}  // namespace

std::error_code takeWriteError() {
    const std::error_code error = lastWriteError;
    lastWriteError.clear();
    return error;
}

void noteWriteError(std::error_code error) {
    lastWriteError = error;
}

bool withinPathLimit(const fs::path& path) {
    return lengthOnThisSystem(path) <= pathLengthLimit();
}

std::size_t lengthOnThisSystem(const fs::path& path) {
    return path.native().size();  // bytes on Linux, UTF-16 units on Windows
}

}  // namespace quimbo::platform
