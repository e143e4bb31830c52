#include "app/tables_as_exported.hpp"

#include <vector>

#include "platform/file_moves.hpp"
#include "platform/file_with_content.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::app {

tempario::WorkingSetImages readTablesAsExported(const exchange::ExchangeFolder& folder,
                                                const tempario::WorkingSetImages& found) {
    if (platform::entryKind(folder.tablesAsExported()) != platform::EntryKind::Folder) {
        return {};
    }
    try {
        tempario::WorkingSetImages copy = tempario::readWorkingSetImages(folder.tablesAsExported());
        return copy.sameBytes(found) ? tempario::WorkingSetImages() : std::move(copy);
    } catch (const std::exception&) {
        return {};
    }
}

void keepTablesAsExported(const exchange::ExchangeFolder& folder,
                          const tempario::WorkingSetImages& placed) {
    forgetTablesAsExported(folder);
    try {
        platform::createHiddenDirectory(folder.tablesAsExported());
        std::vector<std::filesystem::path> copies;
        for (const auto& [table, image] : placed.all()) {
            copies.push_back(folder.tablesAsExported() / tempario::dbfFileName(table.c_str()));
            platform::createFileWithContent(copies.back(), image->bytes());
        }
        // The copies reach the disk as one batch, as the tables themselves did.
        if (!platform::payOwedSyncs(copies).empty()) {
            forgetTablesAsExported(folder);
        }
    } catch (const std::exception&) {
        forgetTablesAsExported(folder);
    }
}

void forgetTablesAsExported(const exchange::ExchangeFolder& folder) {
    static_cast<void>(platform::removeOwnTree(folder.tablesAsExported()));
}

}  // namespace quimbo::app
