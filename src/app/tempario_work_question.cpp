#include "app/tempario_work_question.hpp"

#include "common/error.hpp"
#include "exchange/exchange_session.hpp"
#include "export/work_in_place.hpp"
#include "platform/paths.hpp"

namespace quimbo::app {

namespace {

std::string whatEachAnswerDoes() {
    return std::string("\n\n«") + kConservarLoHecho +
           "»: los profesores, unidades, materias y aulas que siguen en Séneca conservan sus "
           "códigos de Tempario, y las clases que siguen conservan sus horas, su profesor y su "
           "aula; lo escrito a mano se queda. Lo que no se pueda conservar se dirá al terminar."
           "\n\n«" +
           kEmpezarDeNuevo +
           "»: las nueve tablas se hacen otra vez solo con lo que trae el archivo de Séneca, y "
           "ese trabajo no pasa a ellas. Las tablas de ahora se guardan y se podrá volver a "
           "ellas.\n\n«" +
           kVerQueCambiaria +
           "»: se prueba a empezar de nuevo sin cambiar ninguna tabla, y se abre la página de "
           "revisión con todo lo que cambiaría.";
}

}  // namespace

std::optional<std::string> temparioWorkQuestion(const std::filesystem::path& qtemp) {
    const std::string folder = platform::pathToUtf8(qtemp);
    // The tables the export will find, copied apart as a rehearsal finds them: those in place or,
    // after a run killed in the middle of its replacement, those that putting it right leaves.
    // What stops the export (no such folder, another run, a table held) stops here with its words.
    const exchange::ExchangeSession found(qtemp, exchange::SessionUse::Rehearse);
    try {
        const exporting::WorkInPlace work = exporting::workInPlace(found.tablesFound());
        if (!work.any()) {
            return std::nullopt;
        }
        return "Las tablas de trabajo de Tempario que hay en " + folder +
               " guardan trabajo hecho en Tempario: " + exporting::inWords(work) +
               ".\n\n¿Qué quiere hacer con él?" + whatEachAnswerDoes();
    } catch (const Error& error) {
        return "No se ha podido saber si las tablas de trabajo de Tempario que hay en " + folder +
               " guardan trabajo hecho en Tempario: " + error.what() +
               "\n\n¿Qué quiere hacer con lo que tengan?" + whatEachAnswerDoes();
    }
}

}  // namespace quimbo::app
