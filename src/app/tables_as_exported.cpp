#include "app/tables_as_exported.hpp"

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string_view>

#include "platform/atomic_file.hpp"
#include "platform/file_in_place.hpp"
#include "platform/file_moves.hpp"
#include "platform/file_with_content.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::app {

namespace {

// The copy is not synced: it only adds words to the next review, and waiting for the disk to take
// nine more files would keep every export waiting. What a power cut may do to it (a table cut
// short, written over only in part or left with zeros, the list itself) is told when it is read,
// by the list of what it holds, written last: each table's file, its size and a digest of its
// bytes.
constexpr const char* kContentsName = "contenido.txt";

// A digest of a table's bytes that a file cut short or filled with zeros never keeps; not meant to
// stand against anyone who alters the copy on purpose. Four words at a time, on four lanes, so
// that a large table costs the processor little more than reading it.
std::uint64_t digestOf(std::string_view bytes) {
    constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDULL;
    std::uint64_t lanes[4] = {0x9E3779B97F4A7C15ULL ^ bytes.size(), 0xC2B2AE3D27D4EB4FULL,
                              0x165667B19E3779F9ULL, 0x27D4EB2F165667C5ULL};
    std::size_t at = 0;
    for (; at + 32 <= bytes.size(); at += 32) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at + 8 * lane, 8);
            lanes[lane] = (lanes[lane] ^ word) * kMultiplier;
            lanes[lane] ^= lanes[lane] >> 32;
        }
    }
    std::uint64_t digest = lanes[0];
    for (std::size_t lane = 1; lane < 4; ++lane) {
        digest = (digest ^ lanes[lane]) * kMultiplier;
        digest ^= digest >> 29;
    }
    for (; at < bytes.size(); ++at) {
        digest = (digest ^ static_cast<unsigned char>(bytes[at])) * 0x100000001B3ULL;
    }
    return digest;
}

// One line for each table: "<file> <size> <digest>".
std::string contentsOf(const tempario::WorkingSetImages& set) {
    std::ostringstream contents;
    for (const auto& [table, image] : set.all()) {
        contents << tempario::dbfFileName(table.c_str()) << ' ' << image->bytes().size() << ' '
                 << std::hex << digestOf(image->bytes()) << std::dec << '\n';
    }
    return contents.str();
}

// True when the copy read is the one its list describes, table for table.
bool matchesItsContents(const tempario::WorkingSetImages& copy,
                        const std::filesystem::path& folder) {
    std::string listed;
    try {
        listed = platform::readWholeFile(folder / kContentsName);
    } catch (const std::exception&) {
        return false;  // a copy whose list was never written whole
    }
    return !copy.empty() && listed == contentsOf(copy);
}

}  // namespace

tempario::WorkingSetImages readTablesAsExported(const exchange::ExchangeFolder& folder,
                                                const tempario::WorkingSetImages& found) {
    if (platform::entryKind(folder.tablesAsExported()) != platform::EntryKind::Folder) {
        return {};
    }
    try {
        tempario::WorkingSetImages copy = tempario::readWorkingSetImages(folder.tablesAsExported());
        if (!matchesItsContents(copy, folder.tablesAsExported()) || copy.shareSameBytes(found)) {
            return {};
        }
        return copy;
    } catch (const std::exception&) {
        return {};
    }
}

void keepTablesAsExported(const exchange::ExchangeFolder& folder,
                          const tempario::WorkingSetImages& placed) {
    forgetTablesAsExported(folder);
    const std::filesystem::path copy = folder.tablesAsExported();
    try {
        platform::createHiddenDirectory(copy);
        const platform::FolderListing before(copy);
        for (const std::string& table : tempario::workingTableNames()) {
            const auto earlier = before.find(tempario::dbfFileName(table.c_str()));
            const access::TableImage* image = placed.find(table);
            if (!image) {
                if (earlier && !platform::removeFile(*earlier)) {
                    static_cast<void>(platform::removeOwnTree(copy));
                    return;  // a table that the set lacks would stay in it
                }
            } else if (earlier) {
                // Written over where it stands: its blocks are kept, not freed and taken anew.
                platform::rewriteInPlace(*earlier, image->bytes(),
                                         platform::InPlaceSync::WrittenBack);
            } else {
                platform::createFileWithContent(copy / tempario::dbfFileName(table.c_str()),
                                                image->bytes(), platform::NewFileSync::None);
            }
        }
        platform::createFileWithContent(copy / kContentsName, contentsOf(placed),
                                        platform::NewFileSync::None);
    } catch (const std::exception&) {
        static_cast<void>(platform::removeOwnTree(copy));
    }
}

// Its list goes: the tables that stay are no copy without it, and are written over by the next.
void forgetTablesAsExported(const exchange::ExchangeFolder& folder) {
    if (!platform::removeFile(folder.tablesAsExported() / kContentsName)) {
        static_cast<void>(platform::removeOwnTree(folder.tablesAsExported()));
    }
}

}  // namespace quimbo::app
