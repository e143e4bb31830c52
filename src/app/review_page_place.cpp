#include "app/review_page_place.hpp"

#include "platform/atomic_file.hpp"
#include "platform/file_moves.hpp"
#include "platform/paths.hpp"

namespace quimbo::app {

namespace {

// True when a file can be made in the folder of `target`: a hidden one beside it, removed at once.
bool canWriteBeside(const std::filesystem::path& target) {
    std::filesystem::path probe = target.parent_path();
    probe /= platform::pathFromUtf8("." + platform::pathToUtf8(target.filename()) + ".prueba");
    return platform::canCreateFile(probe);
}

}  // namespace

ReviewPagePlace reviewPagePlace(const exchange::ExchangeFolder& folder,
                                const std::filesystem::path& besideSeneca) {
    if (canWriteBeside(besideSeneca)) {
        return {besideSeneca, ""};
    }
    platform::createHiddenDirectory(folder.own());
    platform::createHiddenDirectory(folder.reviewPages());
    return {folder.reviewPages() / besideSeneca.filename(),
            "La página de revisión no se ha podido escribir junto al archivo de Séneca, porque "
            "en su carpeta (" +
                platform::pathToUtf8(besideSeneca.parent_path()) +
                ") no se puede escribir; está en la carpeta de TransQuimboSeneca dentro de " +
                platform::pathToUtf8(folder.qtemp()) + "."};
}

void forgetPageOfTablesInPlace(const exchange::ExchangeFolder& folder) {
    try {
        static_cast<void>(platform::removeFile(folder.reviewPageNote()));
    } catch (const std::exception&) {
        // an earlier note stays; it only names a page
    }
}

// Only a page of tables taken away is at stake, and the export itself is done: a note that cannot
// be written is let go.
std::unique_ptr<platform::FileBesideItsPlace> notePageBeside(const exchange::ExchangeFolder& folder,
                                                             const std::filesystem::path& page) {
    try {
        return std::make_unique<platform::FileBesideItsPlace>(folder.reviewPageNote(),
                                                              platform::pathToUtf8(page));
    } catch (const std::exception&) {
        return nullptr;
    }
}

void putNoteInPlace(std::unique_ptr<platform::FileBesideItsPlace> note) {
    try {
        if (note) {
            note->putInPlace();
        }
    } catch (const std::exception&) {
        // let go, as above
    }
}

std::string takeAwayPageOfTablesTakenAway(const exchange::ExchangeFolder& folder) {
    std::string noted;
    try {
        noted = platform::readWholeFile(folder.reviewPageNote());
    } catch (const std::exception&) {
        return "";  // no page noted
    }
    static_cast<void>(platform::removeFile(folder.reviewPageNote()));
    if (!noted.empty() && !platform::removeFile(platform::pathFromUtf8(noted))) {
        return "No se ha podido quitar la página de revisión " + noted +
               ", que describe las tablas que se han quitado: bórrela para que nadie la tome por "
               "la de las tablas de ahora.";
    }
    return "";
}

}  // namespace quimbo::app
