/*
 * Writes the review page in two stages. addWeek appends each teacher's week HTML to `weeks_` as
 * the review hands it on. write then produces the file from the start, the stored weeks read back
 * in order, and the end.
 */
#include "timetable/review_page.hpp"

#include <algorithm>
#include <string_view>

#include "export/time_frames.hpp"
#include "platform/atomic_file.hpp"
#include "platform/paths.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::timetable {

ReviewPage::ReviewPage(const std::filesystem::path& page, const FrameNames& frameNames)
    : page_(page), frameNames_(frameNames), weeks_(page) {}

void ReviewPage::addWeek(const ReviewedTeacher& teacher, const std::vector<FrameSlot>& slots) {
    weeks_.append(weekHtml(teacher, slots, frameNames_));
}

void ReviewPage::write(const Review& review, const PageHeading& heading) {
    // The page is named after the HORARIOS file: "ResultadoQuimbo….xml.revision.html".
    const std::string title =
        "Archivo para Séneca: " + platform::pathToUtf8(page_.stem().stem().filename());
    // The page is written to a temporary file and then replaces the old one.
    platform::replaceFileAtomically(page_, [&](const std::filesystem::path& temporary) {
        platform::writeThroughDescriptor(page_, temporary, [&](int descriptor) {
            const auto put = [descriptor](std::string_view bytes) {
                return platform::writeAllTo(descriptor, bytes);
            };
            // The && chain stops at the first failed write and returns false from the writer.
            return put(reviewHtmlStart(review, title, heading)) && weeks_.readBack(put) &&
                   put(reviewHtmlEnd());
        });
    });
}

}  // namespace quimbo::timetable
