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
// When all of them are, the written set stands for the replaced one, and nothing is read.
struct ReplacedSets {
    std::optional<exporting::WorkingSetSnapshot> replaced;
    std::optional<exporting::WorkingSetSnapshot> asExported;

    const exporting::WorkingSetSnapshot* before(const ReviewedSets& sets) const {
        return sets.replaced.sameAsWritten ? &sets.writtenSet : replaced ? &*replaced : nullptr;
    }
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
    if (!sets.replaced.sameAsWritten) {
        read.replaced = exporting::readWorkingSetBeside(replaced, sets.written, sets.writtenSet);
    }
    if (const exporting::WorkingSetSnapshot* before = read.before(sets);
        before && !sets.asExported.empty()) {
        // Read for the values typed in Tempario since, which its names and fields tell: the
        // offers, many thousands of rows, are never asked of it.
        read.asExported = exporting::readWorkingSetBeside(sets.asExported, replaced, *before,
                                                          exporting::Offers::NotKept);
    }
    return read;
}

// Sentences for the final message: what kept the page from being made or written.
std::string asSentences(std::string problem) {
    if (!problem.empty() && problem.back() != '.') {
        problem += '.';
    }
    return problem;
}

}  // namespace

ComposedExportReview composeExportReview(const ReviewedSets& sets, const ExportReviewPlaces& places,
                                         const seneca::School& school,
                                         const std::string& senecaFile,
                                         std::vector<exporting::ExportWarning>& warnings) {
    ComposedExportReview composed;
    try {
        for (exporting::ExportWarning& warning :
             exporting::subjectsOfferedNowhere(sets.writtenSet)) {
            warnings.push_back(std::move(warning));
        }
        const ReplacedSets replaced = readReplaced(sets);
        const exporting::ExportReview review =
            exporting::reviewExport(sets.writtenSet, replaced.before(sets),
                                    replaced.asExported ? &*replaced.asExported : nullptr,
                                    exporting::frameNamesByCode(school), warnings);
        composed.outcome.totals = exporting::totalsLine(review.changes);
        const std::string fileName =
            platform::pathToUtf8(platform::pathFromUtf8(senecaFile).filename());
        composed.html =
            exporting::exportReviewHtml(review, {fileName, platform::pathToUtf8(places.shownTables),
                                                 platform::dateInWordsNow(), places.rehearsal});
    } catch (const std::bad_alloc&) {
        composed.outcome.problem = "No hay memoria suficiente.";
    } catch (const std::exception& error) {
        composed.outcome.problem = error.what();
    }
    composed.outcome.problem = asSentences(std::move(composed.outcome.problem));
    return composed;
}

namespace {

// What keeps the page from its place, in sentences, for the final message.
void tellWhy(ExportReviewOutcome& outcome, const std::exception& error) {
    outcome.problem = asSentences(error.what());
}

void tellNoMemory(ExportReviewOutcome& outcome) {
    outcome.problem = asSentences("No hay memoria suficiente.");
}

}  // namespace

PreparedExportReview prepareComposedReview(ComposedExportReview composed,
                                           const ExportReviewPlaces& places) {
    PreparedExportReview prepared{std::move(composed.outcome), nullptr};
    if (!prepared.outcome.problem.empty()) {
        return prepared;
    }
    try {
        prepared.page = std::make_unique<platform::FileBesideItsPlace>(places.page, composed.html);
    } catch (const std::bad_alloc&) {
        tellNoMemory(prepared.outcome);
    } catch (const std::exception& error) {
        tellWhy(prepared.outcome, error);
    }
    return prepared;
}

ExportReviewOutcome placePreparedReview(PreparedExportReview prepared,
                                        const ExportReviewPlaces& places) {
    ExportReviewOutcome& outcome = prepared.outcome;
    if (!prepared.page) {
        return outcome;
    }
    try {
        prepared.page->putInPlace();
        outcome.page = places.page;
    } catch (const std::bad_alloc&) {
        tellNoMemory(outcome);
    } catch (const std::exception& error) {
        tellWhy(outcome, error);
    }
    return outcome;
}

ExportReviewOutcome writeComposedReview(ComposedExportReview composed,
                                        const ExportReviewPlaces& places) {
    return placePreparedReview(prepareComposedReview(std::move(composed), places), places);
}

}  // namespace quimbo::app
