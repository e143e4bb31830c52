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

// "2026/2027" for the academic year that Séneca numbers 2026 (Windows-1252 in, UTF-8 out); the
// trimmed text itself when it is not such a year, empty when unknown.
std::string academicYearText(const std::string& year);

// The time frames' names as the Séneca file gives them, for the page.
FrameNames frameNamesOf(const seneca::ExchangeDocument& document);

}  // namespace quimbo::timetable
