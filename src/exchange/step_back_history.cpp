#include "exchange/step_back_history.hpp"

#include <algorithm>
#include <string>

#include "access/table.hpp"
#include "common/error.hpp"
#include "platform/file_moves.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::exchange {

namespace fs = std::filesystem;

namespace {

// The number a folder of the history is named by; nothing for anything else.
std::optional<unsigned long> numberOf(const fs::path& entry) {
    const std::string name = platform::pathToUtf8(entry.filename());
    if (name.empty() || name.size() > 9 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoul(name);
}

// A name in `folder` that nothing has yet.
fs::path freeNameIn(const fs::path& folder) {
    for (int number = 1;; ++number) {
        const fs::path candidate = folder / std::to_string(number);
        if (platform::entryKind(candidate) == platform::EntryKind::Missing) {
            return candidate;
        }
    }
}

bool lessonHoldsWork(const access::Table& asigt) {
    return !asigt.asText("CPROF").empty() || !asigt.asText("CAULA").empty() ||
           asigt.asText("CLAVE").empty() ||
           tempario::hasOtherHoursThanExported(asigt.asText("HORAS"), asigt.asText("SESIONES"));
}

}  // namespace

std::vector<fs::path> olderStepBacks(const ExchangeFolder& folder) {
    if (platform::entryKind(folder.history()) != platform::EntryKind::Folder) {
        return {};
    }
    std::vector<std::pair<unsigned long, fs::path>> numbered;
    for (const fs::path& entry : platform::listFolder(folder.history())) {
        if (const auto number = numberOf(entry);
            number && platform::entryKind(entry) == platform::EntryKind::Folder) {
            numbered.emplace_back(*number, entry);
        }
    }
    std::sort(numbered.begin(), numbered.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> newestFirst;
    for (auto& [number, entry] : numbered) {
        newestFirst.push_back(std::move(entry));
    }
    return newestFirst;
}

bool holdsTemparioWork(const fs::path& set) {
    if (!platform::findFileIgnoringCase(set, tempario::dbfFileName(tempario::kAsigt))) {
        return false;
    }
    try {
        access::Table asigt(set, tempario::kAsigt);
        asigt.open();
        bool holds = false;
        for (asigt.first(); !asigt.eof() && !holds; asigt.next()) {
            holds = lessonHoldsWork(asigt);
        }
        asigt.close();
        return holds;
    } catch (const Error&) {
        return true;
    }
}

bool keepStepBackInHistory(const ExchangeFolder& folder) {
    try {
        platform::createHiddenDirectory(folder.history());
        const std::vector<fs::path> older = olderStepBacks(folder);
        const unsigned long next = older.empty() ? 1 : *numberOf(older.front()) + 1;
        if (!platform::moveFolderAside(folder.stepBack(),
                                       folder.history() / std::to_string(next))) {
            return false;
        }
    } catch (const Error&) {
        return false;
    }
    // The step back in the replacement's folder and the newest of the history are kept.
    const std::vector<fs::path> older = olderStepBacks(folder);
    const std::size_t keptInHistory = kStepBacksKept - 1;
    bool keptHoldWork = holdsTemparioWork(folder.replacing());
    for (std::size_t i = 0; i < older.size() && i < keptInHistory && !keptHoldWork; ++i) {
        keptHoldWork = holdsTemparioWork(older[i]);
    }
    for (std::size_t i = keptInHistory; i < older.size(); ++i) {
        if (!keptHoldWork && holdsTemparioWork(older[i])) {
            keptHoldWork = true;  // the only one holding work stays
            continue;
        }
        try {
            platform::createHiddenDirectory(folder.discarded());
            platform::moveFolderAside(older[i], freeNameIn(folder.discarded()));
        } catch (const Error&) {
            // left where it is: one more kept, tried again at the next replacement
        }
    }
    return true;
}

}  // namespace quimbo::exchange
