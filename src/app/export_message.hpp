#pragma once

// The words of the export's final message: what changed, the courses that reached Tempario without
// level or grade, the warnings and where the review page is; and the message of an export called
// off in the time-frame dialog.

#include <filesystem>
#include <string>
#include <vector>

#include "app/export_review_run.hpp"
#include "export/export_warnings.hpp"

namespace quimbo::app {

// The final message's words on the review: what changed, the warnings, and where the page is or
// why it could not be written; `pageElsewhere` says why the page is not beside the Séneca file
// when it is not (empty when it is).
std::string reviewLines(const ExportReviewOutcome& review,
                        const std::vector<exporting::ExportWarning>& warnings,
                        const std::vector<exporting::CourseWithoutLevel>& withoutLevel,
                        const std::string& pageElsewhere);

// The message of an export called off in the time-frame dialog: the tables in `qtemp` as they
// were, and `kept`, what keepTypedAnswers said of the levels and grades typed.
std::string cancelledText(const std::filesystem::path& qtemp, const std::string& kept);

}  // namespace quimbo::app
