#include "app/tables_as_exported.hpp"

#include <map>

#include "platform/atomic_file.hpp"
#include "platform/file_moves.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"
#include "text/case_folding.hpp"

namespace quimbo::app {

namespace {

bool isDbf(const std::filesystem::path& file) {
    return text::foldCase(platform::pathToUtf8(file.extension())) == text::foldCase(".dbf");
}

// The .DBF of each working table in `directory`, by the table's name.
std::map<std::string, std::filesystem::path> dbfsIn(const std::filesystem::path& directory) {
    std::map<std::string, std::filesystem::path> dbfs;
    for (const std::string& table : tempario::workingTableNames()) {
        for (const auto& file : exchange::filesOfTable(directory, table)) {
            if (isDbf(file)) {
                dbfs.emplace(table, file);
            }
        }
    }
    return dbfs;
}

// True when the tables in `tables` are byte for byte those of the copy: nothing was typed in
// Tempario since, and decoding the copy would tell nothing.
bool sameBytesAsTheCopy(const exchange::ExchangeFolder& folder,
                        const std::filesystem::path& tables) {
    const auto current = dbfsIn(tables);
    const auto copy = dbfsIn(folder.tablesAsExported());
    if (current.size() != copy.size()) {
        return false;
    }
    for (const auto& [table, file] : current) {
        const auto kept = copy.find(table);
        if (kept == copy.end() ||
            platform::readWholeFile(file) != platform::readWholeFile(kept->second)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<exporting::WorkingSetSnapshot> readTablesAsExported(
    const exchange::ExchangeFolder& folder, const std::filesystem::path& tables) {
    if (platform::entryKind(folder.tablesAsExported()) != platform::EntryKind::Folder) {
        return std::nullopt;
    }
    try {
        if (sameBytesAsTheCopy(folder, tables)) {
            return std::nullopt;
        }
        return exporting::readWorkingSet(folder.tablesAsExported());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<exporting::WorkingSetSnapshot> takeTablesAsExported(
    const exchange::ExchangeFolder& folder, const std::filesystem::path& tables) {
    auto asExported = readTablesAsExported(folder, tables);
    forgetTablesAsExported(folder);
    return asExported;
}

void keepTablesAsExported(const exchange::ExchangeFolder& folder) {
    forgetTablesAsExported(folder);
    try {
        platform::createHiddenDirectory(folder.tablesAsExported());
        for (const std::string& table : tempario::workingTableNames()) {
            for (const auto& file : exchange::filesOfTable(folder.qtemp(), table)) {
                if (isDbf(file)) {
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
