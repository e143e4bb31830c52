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

ExportReviewOutcome writeExportReview(
    const ExportReviewPlaces& places,
    const std::optional<exporting::WorkingSetSnapshot>& asExported, const seneca::School& school,
    const std::string& senecaFile, std::vector<exporting::ExportWarning>& warnings) {
    ExportReviewOutcome outcome;
    try {
        const auto written = exporting::readWorkingSet(places.written);
        if (!written) {
            throw Error("No se encuentran las tablas que ha escrito la exportación.");
        }
        for (exporting::ExportWarning& warning : exporting::subjectsOfferedNowhere(*written)) {
            warnings.push_back(std::move(warning));
        }
        const auto replaced =
            places.replaced ? exporting::readWorkingSet(*places.replaced) : std::nullopt;
        const exporting::ExportReview review = exporting::reviewExport(
            *written, replaced, asExported, exporting::frameNamesByCode(school), warnings);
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
