#pragma once

// The export's review as a self-contained HTML page, in the look of the timetable's review.

#include <string>

#include "export/export_review.hpp"

namespace quimbo::exporting {

// What heads the page; texts in UTF-8.
struct ExportPageHeading {
    std::string senecaFile;  // the Séneca file's name
    std::string tables;      // where Tempario's tables are
    std::string madeOn;      // "13/12/2026 a las 15:17"
    bool rehearsal = false;  // a dry run: nothing was replaced
};

std::string exportReviewHtml(const ExportReview& review, const ExportPageHeading& heading);

}  // namespace quimbo::exporting
