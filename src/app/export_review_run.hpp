#pragma once

// The export's review written after a run: the tables the run wrote read beside those they
// replaced, and the page put beside the Séneca file. A page that cannot be written is a warning
// of the run, never a failed export.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/export_warnings.hpp"
#include "export/working_set_snapshot.hpp"
#include "platform/atomic_file.hpp"
#include "seneca/school.hpp"
#include "tempario/working_set_images.hpp"

namespace quimbo::app {

// The review page of an export of `senecaFile`, beside it and named after it so that it sorts
// next to it: "<file>.revision-exportacion.html"; a rehearsal's is
// "<file>.ensayo-exportacion.html", so that it never takes the place of a real export's.
std::filesystem::path exportReviewPathFor(const std::filesystem::path& senecaFile, bool rehearsal);

struct ExportReviewOutcome {
    std::string totals;  // "3 profesores nuevos, 1 unidad menos…", empty when nothing was read
    std::optional<std::filesystem::path> page;  // set when the page was written
    std::string problem;  // why the page was not written: sentences, for the final message
};

// The tables an export replaces, as their images; when they could not be read, none, and why.
struct ReplacedImages {
    tempario::WorkingSetImages images;
    std::string problem;
    bool sameAsWritten = false;  // byte for byte the tables the run wrote
};

// What an export's review compares: the tables the run wrote, as their images and as read from
// them; those they replaced (none when there were none); the replaced tables as the export before
// wrote them (none when unknown, or when nothing was typed in Tempario since).
struct ReviewedSets {
    const tempario::WorkingSetImages& written;
    const exporting::WorkingSetSnapshot& writtenSet;
    const ReplacedImages& replaced;
    const tempario::WorkingSetImages& asExported;
};

// Where the review's page goes.
struct ExportReviewPlaces {
    std::filesystem::path page;
    std::filesystem::path shownTables;  // where the user finds the tables
    bool rehearsal = false;
};

// The review as made before its page is written: it needs nothing of the replacement, so it is
// made while the tables are put in place, and written only once they are.
struct ComposedExportReview {
    ExportReviewOutcome outcome;  // the totals, or why no page can be written
    std::string html;             // the page, when it could be made
};

// Reads the replaced sets, each table decoded only where its bytes differ from the set it is
// compared with; adds to `warnings` what only the written tables show (subjects that no unit is
// offered), and makes the page. Never throws for the page's sake.
ComposedExportReview composeExportReview(const ReviewedSets& sets, const ExportReviewPlaces& places,
                                         const seneca::School& school,
                                         const std::string& senecaFile,
                                         std::vector<exporting::ExportWarning>& warnings);

// Writes the page made, where `places` says. Never throws for the page's sake.
ExportReviewOutcome writeComposedReview(ComposedExportReview composed,
                                        const ExportReviewPlaces& places);

// The page made, written whole beside its place and synced, so that only its move waits for the
// tables to be in place; none, and why, in its outcome when it could not be.
struct PreparedExportReview {
    ExportReviewOutcome outcome;
    std::unique_ptr<platform::FileBesideItsPlace> page;
};
// The two halves of writeComposedReview. Neither throws for the page's sake.
PreparedExportReview prepareComposedReview(ComposedExportReview composed,
                                           const ExportReviewPlaces& places);
ExportReviewOutcome placePreparedReview(PreparedExportReview prepared,
                                        const ExportReviewPlaces& places);

}  // namespace quimbo::app
