#include "exchange/replacement_journal.hpp"

#include <sstream>

#include "common/error.hpp"
#include "exchange/exchange_folder.hpp"
#include "platform/atomic_file.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::exchange {

namespace {

constexpr const char* kHeading = "TransQuimboSeneca: relevo de tablas de trabajo";
constexpr const char* kUnderWay = "estado=en curso";
constexpr const char* kDone = "estado=hecho";
constexpr const char* kOut = "fuera=";
constexpr const char* kIn = "dentro=";

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string toText(const ReplacementJournal& journal) {
    std::string text = std::string(kHeading) + "\n" + (journal.done ? kDone : kUnderWay) + "\n";
    for (const Move& move : journal.moves) {
        text += (move.kind == Move::Kind::Out ? kOut : kIn) + platform::pathToUtf8(move.fileName) +
                "\n";
    }
    return text;
}

ReplacementJournal journalFromText(const std::string& text, const std::filesystem::path& file) {
    // Named by the exchange directory the user knows; the journal lies in the hidden folder.
    const Error damaged(
        "El registro del último cambio de tablas de trabajo en la carpeta de intercambio " +
        platform::pathToUtf8(file.parent_path().parent_path()) +
        " está dañado, así que no se sabe qué tablas hay que reponer. No borre nada: consulte "
        "la ayuda («Si algo sale mal»).");
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeading || !std::getline(lines, line) ||
        (line != kDone && line != kUnderWay)) {
        throw damaged;
    }
    ReplacementJournal journal;
    journal.done = line == kDone;
    while (std::getline(lines, line)) {
        const bool out = startsWith(line, kOut);
        if (!out && !startsWith(line, kIn)) {
            throw damaged;
        }
        const std::string name = line.substr(std::string(out ? kOut : kIn).size());
        const std::filesystem::path fileName = platform::pathFromUtf8(name);
        if (!tempario::isWorkingTableFileName(name) || fileName != fileName.filename()) {
            throw damaged;  // only the working tables' files, by their plain names
        }
        journal.moves.push_back({out ? Move::Kind::Out : Move::Kind::In, fileName});
    }
    if (text.empty() || text.back() != '\n') {
        throw damaged;
    }
    return journal;
}

void writeJournal(const std::filesystem::path& file, const ReplacementJournal& journal) {
    // Synced, moved into place and its folder synced before this returns: the journal is on disk
    // before the first move it records, and says "hecho" only once the moves are.
    platform::writeFileAtomically(file, toText(journal));
}

ReplacementJournal readJournal(const std::filesystem::path& file) {
    return journalFromText(platform::readWholeFile(file), file);
}

}  // namespace quimbo::exchange
