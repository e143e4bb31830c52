#pragma once

// The seam: everything through which a run talks to its user, which each front end implements,
// and what passes through it (how a run ended, where it finds its files, the wait cursor).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/course_dialog.hpp"
#include "export/export_warnings.hpp"
#include "export/frame_dialog.hpp"
#include "seneca/school.hpp"

namespace quimbo::app {

inline constexpr const char* kNoExisteArchivo = "No existe archivo";
inline constexpr const char* kProcesoFinalizado = "Proceso finalizado";
// The first line of a rehearsal's message: it is not a finished export.
inline constexpr const char* kEnsayoTerminado = "Ensayo terminado";
// The final message's button that shows the export's warnings.
inline constexpr const char* kVerLosAvisos = "Ver los avisos";
// The first line of the message of an export called off in the time-frame dialog.
inline constexpr const char* kExportacionCancelada = "Exportación cancelada";

// How a finished run went, for the message that ends it.
struct FinishedRun {
    std::string text;  // "Proceso finalizado" first, then where the results are
    std::optional<std::filesystem::path> reviewPage;  // the run's review page, when written
    // What the export put aside and since when: the step back that can undo it.
    std::optional<std::string> stepBack;
    // What the timetable export's review found, as the text says it; empty without a review.
    std::string reviewFindings;
    // What the export changed or only handled of the Séneca file, for the user to read.
    std::vector<exporting::ExportWarning> warnings = {};
    // The export's line of what changed since the tables it replaced.
    std::string changes = {};
    // Why the review page could not be written; empty when it was, or when there is none.
    std::string reviewProblem = {};
    // The user asked to see what would change: the page opens with the message.
    bool openPage = false;
};

// The answers to the question asked before the course dialog when the working tables in place
// hold work done in Tempario.
enum class WorkAnswer {
    AsAsked,      // settled beforehand, as the batch tool's options settle it
    Keep,         // "Conservar lo hecho en Tempario"
    StartAnew,    // "Empezar de nuevo desde Séneca"
    ShowChanges,  // "Ver qué cambiaría": the export starting anew rehearsed, its page opened
    Cancel,       // "Cancelar": nothing done
};

// Everything through which a run talks to its user. The window implements it with widgets, the
// batch tool with its options and answers, the tests with scripted answers. Texts are UTF-8.
class Seam {
  public:
    virtual ~Seam() = default;
    // The file dialog: the chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> chooseFile() = 0;
    virtual void showMessage(const std::string& text) = 0;
    // The message that ends a finished run, shown once the exchange directory is free again.
    // Returns true when the user undid the export there (possible only with a step back). A front
    // end that reports where the results are by itself says only "Proceso finalizado".
    virtual bool showFinished(const FinishedRun&) {
        showMessage(kProcesoFinalizado);
        return false;
    }
    virtual void setWaitCursor(bool waiting) = 0;
    virtual exporting::CourseDialog& courseDialog() = 0;
    virtual exporting::FrameDialog& frameDialog() = 0;
    virtual void disableButtons() = 0;
    virtual void closeMainWindow() = 0;
    // Once the export run has read the Séneca file, before any table is touched: a front end
    // whose answers were given beforehand checks them against the school; false ends the run.
    virtual bool acceptSchool(const seneca::School&) { return true; }
    // Whether the front end asks what becomes of the work done in Tempario, or settled it
    // beforehand (the batch tool): the tables are read for the question only when it is asked.
    virtual bool asksAboutTemparioWork() const { return false; }
    // Once the Séneca file is accepted, before the course dialog, when the working tables in
    // place hold work done in Tempario: what the export does with it.
    virtual WorkAnswer askAboutTemparioWork(const std::string& /*question*/) {
        return WorkAnswer::AsAsked;
    }
};

// Where a run finds its files.
struct Environment {
    std::filesystem::path qtemp;             // Tempario's exchange directory
    std::filesystem::path programDirectory;  // SENEMATERIAS.DBF
};

enum class RunOutcome {
    Finished,         // "Proceso finalizado"
    Undone,           // finished, then undone from its own message: the tables as they were
    Cancelled,        // the file dialog or the question on the work in place was cancelled;
                      // nothing done, nothing said
    MissingFile,      // "No existe archivo"
    Refused,          // the chosen file is not a Séneca exchange file; nothing touched
    ForcedExit,       // the course dialog's forced exit
    ExportCancelled,  // the time-frame dialog called the export off; no table touched
    AnswersRefused,   // the front end's answers do not fit the file; nothing touched
    PeriodosMissing,  // the timetable export found no PERIODOS.DBF
    Rehearsed,        // a rehearsal wrote its review page; no table touched
};

// Shows the wait cursor for as long as it lives; the normal cursor comes back however the
// run ends.
class WaitCursor {
  public:
    explicit WaitCursor(Seam& seam) : seam_(seam) { seam_.setWaitCursor(true); }
    ~WaitCursor() { restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void restore() {
        if (active_) {
            active_ = false;
            seam_.setWaitCursor(false);
        }
    }

  private:
    Seam& seam_;
    bool active_ = true;
};

}  // namespace quimbo::app
