#include "app/export_steps.hpp"

#include <exception>
#include <functional>
#include <future>
#include <vector>

#include "export/traspasa_actividades.hpp"
#include "export/traspasa_asignaciones.hpp"
#include "export/traspasa_aulas.hpp"
#include "export/traspasa_cursos.hpp"
#include "export/traspasa_grupos.hpp"
#include "export/traspasa_materias.hpp"
#include "export/traspasa_periodos.hpp"
#include "export/traspasa_profesores.hpp"
#include "export/traspasa_tramos.hpp"
#include "platform/side_by_side.hpp"

namespace quimbo::app {

namespace {

// The steps between the courses and the time slots, in their order one after another.
enum Step : std::size_t { kSubjects, kActivities, kTeachers, kRooms, kUnits, kAssignments, kSteps };

// The errors of steps that run side by side, each kept by the step's place in that order: the one
// thrown is the one that the steps one after another would have met first.
class StepFailures {
  public:
    // Runs the step; false when it failed, its error kept.
    bool run(Step step, const std::function<void()>& work) {
        try {
            work();
            return true;
        } catch (...) {
            failures_[step] = std::current_exception();
            return false;
        }
    }
    void rethrowFirst() const {
        for (const std::exception_ptr& failure : failures_) {
            if (failure) {
                std::rethrow_exception(failure);
            }
        }
    }

  private:
    std::vector<std::exception_ptr> failures_ = std::vector<std::exception_ptr>(kSteps);
};

// What the steps of one export share.
struct StepRun {
    const seneca::School& school;
    const Environment& environment;
    const std::filesystem::path& work;
    const std::vector<exporting::SubjectName>& subjectNames;
    StepFailures failures;
    exporting::SubjectRegistry registry;  // filled by the subjects' lane alone
};

// The subjects, then their activities.
bool buildSubjects(StepRun& run) {
    return run.failures.run(kSubjects, [&] {
        exporting::TraspasaMaterias(run.school, run.work, run.environment.programDirectory,
                                    run.registry, run.subjectNames);
    }) && run.failures.run(kActivities, [&] {
        exporting::TraspasaActividades(run.school, run.work, run.registry);
    });
}

// The steps after the courses on two lanes, one processor each: the units, then the teachers
// and the rooms; the subjects and their activities, then the offers of each subject to each unit
// once the units are built. The lane that waits is the last: when no thread can be had, the
// other has run before it.
void buildTablesAfterCourses(StepRun& run) {
    std::promise<bool> unitsBuilt;
    std::future<bool> units = unitsBuilt.get_future();
    platform::runEachSideBySide({
        [&] {
            unitsBuilt.set_value(
                run.failures.run(kUnits, [&] { exporting::TraspasaGrupos(run.school, run.work); }));
            run.failures.run(kTeachers,
                             [&] { exporting::TraspasaProfesores(run.school, run.work); });
            run.failures.run(kRooms, [&] { exporting::TraspasaAulas(run.school, run.work); });
        },
        [&] {
            const bool subjects = buildSubjects(run);
            if (units.get() && subjects) {
                run.failures.run(kAssignments, [&] {
                    exporting::TraspasaAsignaciones(run.school, run.work, run.subjectNames);
                });
            }
        },
    });
}

}  // namespace

BuiltTables buildTables(ProcessState& state, Seam& seam, const Environment& environment,
                        const exporting::LevelProposer& propose, const std::filesystem::path& work,
                        const std::vector<exporting::SubjectName>& subjectNames) {
    const seneca::School& school = *state.school;
    exporting::TraspasaPeriodos(school, work);
    if (exporting::TraspasaCursos(school, work, propose, seam.courseDialog(), state.reintento) ==
        exporting::CoursesOutcome::ForcedExit) {
        return {BuildOutcome::ForcedExit, {}};
    }
    StepRun run{school, environment, work, subjectNames, {}, {}};
    buildTablesAfterCourses(run);
    // Every run starts with empty registration lists, whatever an earlier failed run left.
    state.registroMaterias = std::move(run.registry);
    run.failures.rethrowFirst();
    exporting::WrittenFrames written =
        exporting::TraspasaTramos(school, work, seam.frameDialog(), state.reintento);
    if (written.outcome == exporting::FramesOutcome::Cancelled) {
        return {BuildOutcome::Cancelled, {}};
    }
    return {BuildOutcome::Built, std::move(written.codes)};
}

}  // namespace quimbo::app
