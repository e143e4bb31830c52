#include "exchange/step_back_history.hpp"

#include "exchange/step_back_note.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "access/table_image.hpp"
#include "common/error.hpp"
#include "platform/atomic_file.hpp"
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

// The fields of ASIGT that work done in Tempario changes, each found once.
struct LessonFields {
    const access::DbfField* cprof = nullptr;
    const access::DbfField* caula = nullptr;
    const access::DbfField* clave = nullptr;
    const access::DbfField* horas = nullptr;
    const access::DbfField* sesiones = nullptr;

    explicit LessonFields(const access::TableImage& asigt) {
        for (const access::DbfField& field : asigt.fields()) {
            for (auto [name, found] : {std::pair{"CPROF", &cprof}, std::pair{"CAULA", &caula},
                                       std::pair{"CLAVE", &clave}, std::pair{"HORAS", &horas},
                                       std::pair{"SESIONES", &sesiones}}) {
                if (!field.hidden && field.name == name && !*found) {
                    *found = &field;
                }
            }
        }
    }
};

// Whether a lesson's HORAS and SESIONES are other than the export gives, worked out once for each
// pair of stored values: nearly every lesson holds the same.
class OtherHours {
  public:
    bool of(const access::TableImage& asigt, std::size_t row, const LessonFields& f) {
        const std::string_view horas = asigt.raw(row, *f.horas);
        const std::string_view sesiones = asigt.raw(row, *f.sesiones);
        if (!known_ || horas != horas_ || sesiones != sesiones_) {
            horas_ = horas;
            sesiones_ = sesiones;
            other_ = tempario::hasOtherHoursThanExported(asigt.text(row, *f.horas),
                                                         asigt.text(row, *f.sesiones));
            known_ = true;
        }
        return other_;
    }

  private:
    bool known_ = false;
    std::string_view horas_;
    std::string_view sesiones_;
    bool other_ = false;
};

bool lessonHoldsWork(const access::TableImage& asigt, std::size_t row, const LessonFields& f,
                     OtherHours& hours) {
    return !asigt.blank(row, *f.cprof) || !asigt.blank(row, *f.caula) ||
           asigt.blank(row, *f.clave) || hours.of(asigt, row, f);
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
    try {
        if (const auto noted =
                noteFromText(platform::readWholeFile(set / kStepBackNoteName)).holdsTemparioWork) {
            return *noted;
        }
    } catch (const Error&) {
        // no note, or one that cannot be read: the tables tell
    }
    return tablesHoldTemparioWork(set);
}

bool tablesHoldTemparioWork(const fs::path& set) {
    const auto file = platform::findFileIgnoringCase(set, tempario::dbfFileName(tempario::kAsigt));
    if (!file) {
        return false;
    }
    try {
        const access::TableImage asigt = access::TableImage::read(*file);
        return tablesHoldTemparioWork(&asigt);
    } catch (const Error&) {
        return true;
    }
}

bool tablesHoldTemparioWork(const access::TableImage* asigt) {
    if (!asigt) {
        return false;
    }
    try {
        const LessonFields fields(*asigt);
        if (!fields.cprof || !fields.caula || !fields.clave || !fields.horas || !fields.sesiones) {
            return true;  // not a table as we know it: kept, as one that cannot be read
        }
        OtherHours hours;
        for (std::size_t row = 0; row < asigt->storedRows(); ++row) {
            if (!asigt->deleted(row) && lessonHoldsWork(*asigt, row, fields, hours)) {
                return true;
            }
        }
        return false;
    } catch (const Error&) {
        return true;
    }
}

std::optional<HistoryPlan> planHistory(const ExchangeFolder& folder, bool replacingHoldsWork) {
    try {
        HistoryPlan plan;
        // The history as it will be: the step back first, then the older ones, newest first.
        std::vector<fs::path> older = olderStepBacks(folder);
        const unsigned long next = older.empty() ? 1 : *numberOf(older.front()) + 1;
        plan.newest = folder.history() / std::to_string(next);
        older.insert(older.begin(), folder.stepBack());
        // The step back in the replacement's folder and the newest of the history are kept.
        const std::size_t keptInHistory = kStepBacksKept - 1;
        bool keptHoldWork = replacingHoldsWork;
        for (std::size_t i = 0; i < older.size() && i < keptInHistory && !keptHoldWork; ++i) {
            keptHoldWork = holdsTemparioWork(older[i]);
        }
        for (std::size_t i = keptInHistory; i < older.size(); ++i) {
            if (!keptHoldWork && holdsTemparioWork(older[i])) {
                keptHoldWork = true;  // the only one holding work stays
                continue;
            }
            plan.discarded.push_back(older[i]);
        }
        return plan;
    } catch (const Error&) {
        return std::nullopt;  // a history that cannot be read: the step back is not kept in it
    }
}

bool keepStepBackInHistory(const ExchangeFolder& folder, const HistoryPlan& plan) {
    try {
        platform::createHiddenDirectory(folder.history());
        if (!platform::moveFolderAside(folder.stepBack(), plan.newest)) {
            return false;
        }
    } catch (const Error&) {
        return false;
    }
    for (const fs::path& set : plan.discarded) {
        try {
            platform::createHiddenDirectory(folder.discarded());
            platform::moveFolderAside(set == folder.stepBack() ? plan.newest : set,
                                      freeNameIn(folder.discarded()));
        } catch (const Error&) {
            // left where it is: one more kept, tried again at the next replacement
        }
    }
    return true;
}

bool keepStepBackInHistory(const ExchangeFolder& folder) {
    const auto plan = planHistory(folder, holdsTemparioWork(folder.replacing()));
    return plan && keepStepBackInHistory(folder, *plan);
}

}  // namespace quimbo::exchange
