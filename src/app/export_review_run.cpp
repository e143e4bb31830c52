#include "app/export_review_run.hpp"

#include <new>

#include "common/error.hpp"

#include "export/export_review.hpp"
#include "export/export_review_page.hpp"
#include "export/export_review_words.hpp"
#include "export/time_frames.hpp"
#include "export/working_set_snapshot.hpp"
#include "platform/atomic_file.hpp"
#include "platform/local_time.hpp"
#include "platform/paths.hpp"

namespace quimbo::app {

std::filesystem::path exportReviewPathFor(const std::filesystem::path& senecaFile, bool rehearsal) {
    std::filesystem::path page = senecaFile;
    page += rehearsal ? ".ensayo-exportacion.html" : ".revision-exportacion.html";
    return page;
}

namespace {

// The replaced tables, and those as the export before wrote them, each read beside the set it is
// compared with: most of their tables are byte for byte that set's, and are not decoded again.
struct ReplacedSets {
    std::optional<exporting::WorkingSetSnapshot> replaced;
    std::optional<exporting::WorkingSetSnapshot> asExported;
};

ReplacedSets readReplaced(const ReviewedSets& sets) {
    if (!sets.replaced.problem.empty()) {
        throw Error(sets.replaced.problem);
    }
    ReplacedSets read;
    const tempario::WorkingSetImages& replaced = sets.replaced.images;
    if (replaced.empty()) {
        return read;
    }
    read.replaced = exporting::readWorkingSetBeside(replaced, sets.written, sets.writtenSet);
    if (read.replaced && !sets.asExported.empty()) {
        read.asExported =
            exporting::readWorkingSetBeside(sets.asExported, replaced, *read.replaced);
    }
    return read;
}

}  // namespace

ExportReviewOutcome writeExportReview(const ReviewedSets& sets, const ExportReviewPlaces& places,
                                      const seneca::School& school, const std::string& senecaFile,
                                      std::vector<exporting::ExportWarning>& warnings) {
    ExportReviewOutcome outcome;
    try {
        for (exporting::ExportWarning& warning :
             exporting::subjectsOfferedNowhere(sets.writtenSet)) {
            warnings.push_back(std::move(warning));
        }
        const ReplacedSets replaced = readReplaced(sets);
        const exporting::ExportReview review =
            exporting::reviewExport(sets.writtenSet, replaced.replaced, replaced.asExported,
                                    exporting::frameNamesByCode(school), warnings);
        outcome.totals = exporting::totalsLine(review.changes);
        const std::string fileName =
            platform::pathToUtf8(platform::pathFromUtf8(senecaFile).filename());
        platform::writeFileAtomically(
            places.page,
            exporting::exportReviewHtml(review, {fileName, platform::pathToUtf8(places.shownTables),
                                                 platform::dateInWordsNow(), places.rehearsal}));
        outcome.page = places.page;
    } catch (const std::bad_alloc&) {
        outcome.problem = "No hay memoria suficiente.";
    } catch (const std::exception& error) {
        outcome.problem = error.what();
    }
    if (!outcome.problem.empty() && outcome.problem.back() != '.') {
        outcome.problem += '.';
    }
    return outcome;
}

}  // namespace quimbo::app
