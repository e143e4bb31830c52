#include "support/placed_set_check.hpp"

#include "app/export_run.hpp"

namespace quimbo::test {

std::string differenceFromFolder(const std::filesystem::path& placed,
                                 const exporting::WorkingSetSnapshot& fromImages) {
    const auto fromFolder = exporting::readWorkingSet(placed);
    if (!fromFolder) {
        return "la carpeta " + placed.string() + " no tiene tablas de trabajo";
    }
    if (*fromFolder == fromImages) {
        return "";
    }
    for (const auto& [table, rows] : fromImages.tables) {
        const auto read = fromFolder->tables.find(table);
        if (read == fromFolder->tables.end() || !(read->second->rows() == rows->rows())) {
            return "la tabla " + table + " de " + placed.string() +
                   " no es la que se revisó a partir de sus imágenes";
        }
    }
    return "lo leído de " + placed.string() + " no es lo que se revisó a partir de las imágenes";
}

void checkEveryExport(std::function<void(const std::string& difference)> report) {
    app::checkEachPlacedSet(
        [report = std::move(report)](const std::filesystem::path& placed,
                                     const exporting::WorkingSetSnapshot& fromImages) {
            if (const std::string difference = differenceFromFolder(placed, fromImages);
                !difference.empty()) {
                report(difference);
            }
        });
}

}  // namespace quimbo::test
