#include "app/tables_as_exported.hpp"

#include "platform/file_moves.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"
#include "text/case_folding.hpp"

namespace quimbo::app {

std::optional<exporting::WorkingSetSnapshot> readTablesAsExported(
    const exchange::ExchangeFolder& folder) {
    if (platform::entryKind(folder.tablesAsExported()) != platform::EntryKind::Folder) {
        return std::nullopt;
    }
    try {
        return exporting::readWorkingSet(folder.tablesAsExported());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<exporting::WorkingSetSnapshot> takeTablesAsExported(
    const exchange::ExchangeFolder& folder) {
    auto tables = readTablesAsExported(folder);
    forgetTablesAsExported(folder);
    return tables;
}

void keepTablesAsExported(const exchange::ExchangeFolder& folder) {
    forgetTablesAsExported(folder);
    try {
        platform::createHiddenDirectory(folder.tablesAsExported());
        for (const std::string& table : tempario::workingTableNames()) {
            for (const auto& file : exchange::filesOfTable(folder.qtemp(), table)) {
                if (text::foldCase(platform::pathToUtf8(file.extension())) ==
                    text::foldCase(".dbf")) {
                    platform::copyFileDurably(
                        file, folder.tablesAsExported() / tempario::dbfFileName(table.c_str()));
                }
            }
        }
    } catch (const std::exception&) {
        forgetTablesAsExported(folder);
    }
}

void forgetTablesAsExported(const exchange::ExchangeFolder& folder) {
    static_cast<void>(platform::removeOwnTree(folder.tablesAsExported()));
}

}  // namespace quimbo::app
