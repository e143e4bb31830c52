#include "exchange/exchange_folder.hpp"

#include <algorithm>
#include <optional>

#include "common/error.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"
#include "text/case_folding.hpp"

namespace quimbo::exchange {

namespace fs = std::filesystem;

namespace {

using platform::EntryKind;

Error notOurOwn(const ExchangeFolder& folder, const fs::path& entry) {
    const std::string what =
        entry == folder.own()
            ? "La carpeta de trabajo de TransQuimboSeneca " + platform::pathToUtf8(entry)
            : "En la carpeta de trabajo de TransQuimboSeneca " +
                  platform::pathToUtf8(folder.own()) + ", " +
                  platform::pathToUtf8(entry.filename());
    return Error(what +
                 " no es lo que el programa creó allí sino un enlace a otro lugar (u otra cosa "
                 "que no debería estar ahí). Borre ese enlace (no lo que hay al otro lado) y "
                 "vuelva a intentarlo. Por seguridad, no se ha modificado nada.");
}

void requireKind(const ExchangeFolder& folder, const fs::path& entry, EntryKind wanted) {
    const EntryKind kind = platform::entryKind(entry);
    if (kind != EntryKind::Missing && kind != wanted) {
        throw notOurOwn(folder, entry);
    }
}

}  // namespace

std::string withFolderShownAs(std::string message, const fs::path& hidden, const fs::path& shown) {
    const std::string separator = platform::pathToUtf8(fs::path("a") / "b").substr(1, 1);
    const std::string inHidden = platform::pathToUtf8(hidden) + separator;
    const std::string inShown = platform::pathToUtf8(shown) + separator;
    for (auto at = message.find(inHidden); at != std::string::npos;
         at = message.find(inHidden, at + inShown.size())) {
        message.replace(at, inHidden.size(), inShown);
    }
    return message;
}

namespace {

// The same file, by its identity (links, hard links and other names of it alike).
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

bool inside(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    const fs::path whole = fs::weakly_canonical(fs::absolute(file), error);
    const fs::path base = fs::weakly_canonical(fs::absolute(folder), error);
    if (error) {
        return false;
    }
    const auto [mismatch, rest] =
        std::mismatch(base.begin(), base.end(), whole.begin(), whole.end());
    return mismatch == base.end();
}

}  // namespace

void requireOutsideWorkingSet(const ExchangeFolder& folder, const fs::path& file) {
    std::optional<fs::path> replaced;
    if (inside(file, folder.own())) {
        replaced = file;
    }
    const platform::FolderListing qtemp(folder.qtemp());  // read once for the nine
    for (const std::string& table : tempario::workingTableNames()) {
        for (const fs::path& tableFile : filesOfTable(qtemp, table)) {
            if (!replaced && sameFile(file, tableFile)) {
                replaced = tableFile;
            }
        }
    }
    std::error_code error;
    const fs::path whole = fs::weakly_canonical(fs::absolute(file), error);
    if (!replaced && !error &&
        tempario::isWorkingTableFileName(platform::pathToUtf8(whole.filename())) &&
        sameFile(whole.parent_path(), folder.qtemp())) {
        replaced = whole;
    }
    if (replaced) {
        throw Error("El archivo " + platform::pathToUtf8(file) +
                    " es uno de los que la exportación sustituye o aparta en la carpeta de "
                    "intercambio de Tempario (" +
                    platform::pathToUtf8(*replaced) +
                    "): al exportar se perdería. Guarde el archivo de Séneca en otra carpeta, "
                    "por ejemplo " +
                    platform::pathToUtf8(folder.qtemp() / "seneca") + ", y elíjalo allí.");
    }
}

void requireOwnEntriesReal(const ExchangeFolder& folder) {
    requireKind(folder, folder.own(), EntryKind::Folder);
    if (platform::entryKind(folder.own()) != EntryKind::Folder) {
        return;
    }
    for (const fs::path& own :
         {folder.staging(), folder.replacing(), folder.stepBack(), folder.discarded(),
          folder.reviewPages(), folder.tablesAsExported()}) {
        requireKind(folder, own, EntryKind::Folder);
    }
    for (const fs::path& own : {folder.lockFile(), folder.journal(), folder.reviewPageNote()}) {
        requireKind(folder, own, EntryKind::File);
    }
}

std::vector<fs::path> filesOfTable(const fs::path& directory, const std::string& name) {
    return filesOfTable(platform::FolderListing(directory), name);
}

std::vector<fs::path> filesOfTable(const platform::FolderListing& directory,
                                   const std::string& name) {
    std::vector<fs::path> files;
    for (const char* extension : {".DBF", ".MDX"}) {
        if (auto found = directory.find(name + extension)) {
            files.push_back(*found);
        }
    }
    return files;
}

}  // namespace quimbo::exchange
