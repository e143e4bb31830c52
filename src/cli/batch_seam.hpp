#pragma once

// The batch tool's side of the seam: the course and time-frame dialogs answered from the command
// line's options, and a seam that keeps the messages for the tool to print.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/seam.hpp"
#include "cli/level_answers.hpp"

namespace quimbo::cli {

// The course dialog answered from --niveles: fills CURSOST, then runs the dialog's check unless
// --sin-comprobar-cursos was given. A failed check ends the run as a forced exit does. The
// proposals that the courses step wrote stay only with --niveles-propuestos (`keepProposals`);
// otherwise a course gets what --niveles gives it, or nothing.
class BatchCourseDialog : public exporting::CourseDialog {
  public:
    BatchCourseDialog(std::map<std::string, LevelAndGrade> answers, bool check,
                      bool keepProposals = false);
    exporting::CourseDialogResult show(const std::filesystem::path& directory,
                                       bool reintento) override;

    bool checkFailed() const { return checkFailed_; }
    // "CLAVE;ESTUD" of every course still lacking its level or grade (UTF-8).
    const std::vector<std::string>& incompleteCourses() const { return incomplete_; }

  private:
    const LevelAndGrade* answerFor(const std::string& clave) const;
    void fillCourses(const std::filesystem::path& directory);

    // The answers by the key as CURSOST keeps it (its first 10 characters, trailing blanks
    // trimmed); of two answers that come to the same key, the first in key order.
    std::unordered_map<std::string, LevelAndGrade> answers_;
    bool check_;
    bool keepProposals_;
    bool checkFailed_ = false;
    std::vector<std::string> incomplete_;
};

// The time-frame dialog answered from --marcos, already checked against the file.
class BatchFrameDialog : public exporting::FrameDialog {
  public:
    explicit BatchFrameDialog(std::optional<std::string> selection = std::nullopt)
        : selection_(std::move(selection)) {}
    exporting::FrameChoice choose() override;
    void select(std::optional<std::string> selection) { selection_ = std::move(selection); }

  private:
    std::optional<std::string> selection_;
};

// The batch tool's side of the seam: the file comes from the command line, messages are kept for
// the tool to print, the window actions do nothing.
class BatchSeam : public app::Seam {
  public:
    BatchSeam(std::string file, BatchCourseDialog& courses, BatchFrameDialog& frames)
        : file_(std::move(file)), courses_(courses), frames_(frames) {}

    std::optional<std::string> chooseFile() override { return file_; }
    void showMessage(const std::string& text) override { messages_.push_back(text); }
    void setWaitCursor(bool) override {}
    exporting::CourseDialog& courseDialog() override { return courses_; }
    exporting::FrameDialog& frameDialog() override { return frames_; }
    void disableButtons() override {}
    void closeMainWindow() override {}

    const std::vector<std::string>& messages() const { return messages_; }
    // The message that ends a finished run: kept whole for the tool to print what it says, its
    // first line among the messages.
    bool showFinished(const app::FinishedRun& run) override {
        finished_ = run;
        messages_.push_back(app::kProcesoFinalizado);
        return false;
    }
    const std::optional<app::FinishedRun>& finished() const { return finished_; }

    // The check of the answers against the loaded file, run before any table is touched.
    std::function<bool(const seneca::School&)> schoolCheck;
    bool acceptSchool(const seneca::School& school) override {
        return !schoolCheck || schoolCheck(school);
    }

  private:
    std::string file_;
    BatchCourseDialog& courses_;
    BatchFrameDialog& frames_;
    std::vector<std::string> messages_;
    std::optional<app::FinishedRun> finished_;
};

}  // namespace quimbo::cli
