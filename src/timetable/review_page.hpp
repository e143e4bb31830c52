#pragma once

// The review page as a file beside the HORARIOS file: the teachers' weeks put aside as the review
// makes them, then the whole page at once, and its heading's pieces from the Séneca file.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scratch_file.hpp"
#include "seneca/exchange_document.hpp"
#include "timetable/review.hpp"

namespace quimbo::timetable {

// The page opens with what the review found in all the weeks, so the weeks wait on disk (memory
// holds one teacher's week at a time) and are written after it.
class ReviewPage {
  public:
    // `page` is the file the page replaces; the weeks wait in a scratch file beside it.
    ReviewPage(const std::filesystem::path& page, const FrameNames& frameNames);
    ReviewPage(const ReviewPage&) = delete;
    ReviewPage& operator=(const ReviewPage&) = delete;

    // One teacher's week, as the review hands it on.
    void addWeek(const ReviewedTeacher& teacher, const std::vector<FrameSlot>& slots);
    // The whole page: the review's summary and findings, the weeks, the end, titled after the
    // HORARIOS file it reviews. Throws quimbo::Error when it cannot be written.
    void write(const Review& review, const PageHeading& heading);

  private:
    std::filesystem::path page_;
    const FrameNames& frameNames_;
    platform::ScratchFile weeks_;
};

}  // namespace quimbo::timetable
