#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "export/course_dialog.hpp"
#include "export/frame_dialog.hpp"

namespace quimbo::test {

// A course dialog whose showings are scripted: each answer runs in turn, on the directory whose
// CURSOST the dialog edits, and says how the showing ended; the `reintento` flag of every
// showing is recorded.
class ScriptedCourseDialog : public exporting::CourseDialog {
  public:
    using Answer = std::function<exporting::CourseDialogResult(const std::filesystem::path&)>;
    void then(Answer answer) { answers_.push_back(std::move(answer)); }
    exporting::CourseDialogResult show(const std::filesystem::path& directory,
                                       bool reintento) override {
        showings.push_back(reintento);
        if (answers_.empty()) {
            return {};  // the close box: no check
        }
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        return answer(directory);
    }
    std::vector<bool> showings;

  private:
    std::deque<Answer> answers_;
};

// A time-frame dialog returning scripted choices in turn.
class ScriptedFrameDialog : public exporting::FrameDialog {
  public:
    explicit ScriptedFrameDialog(std::vector<exporting::FrameChoice> choices = {})
        : choices_(choices.begin(), choices.end()) {}
    exporting::FrameChoice choose() override {
        ++showings;
        if (choices_.empty()) {
            throw std::runtime_error("the time-frame dialog was not expected");
        }
        exporting::FrameChoice choice = choices_.front();
        choices_.pop_front();
        return choice;
    }
    int showings = 0;

  private:
    std::deque<exporting::FrameChoice> choices_;
};

}  // namespace quimbo::test
