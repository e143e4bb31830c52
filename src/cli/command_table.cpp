/*
 * Holds the batch tool's two static tables. The option table pairs each option with a function
 * that sets its field on a CommandLine and says whether it takes a value. The command table gives
 * each command the options it accepts, its help lines, an optional reason for taking no file, and
 * the function that runs it. Name lookups return a pointer into these tables or nullptr. The help
 * text is the opening, each command's help in table order, then the closing. Both tables are
 * namespace-scope constants that are never resized, so the references and pointers handed out stay
 * valid for the whole program.
 */
#include "cli/command_table.hpp"

#include <algorithm>

#include "cli/command_runs.hpp"
#include "cli/help_text.hpp"

namespace quimbo::cli {

namespace {

// In the order that the checks of a command line meet them.
const std::vector<OptionSpec> kOptions = {
    {"--qtemp", [](CommandLine& line, const std::string& value) { line.qtemp = value; }},
    {"--niveles", [](CommandLine& line, const std::string& value) { line.niveles = value; }},
    {"--niveles-propuestos",
     [](CommandLine& line, const std::string&) { line.proposedLevels = true; }, false},
    {"--marcos", [](CommandLine& line, const std::string& value) { line.frames = value; }},
    {"--sin-comprobar-cursos",
     [](CommandLine& line, const std::string&) { line.withoutCheckingCourses = true; }, false},
    {"--ensayo", [](CommandLine& line, const std::string&) { line.rehearsal = true; }, false},
    {"--conservar", [](CommandLine& line, const std::string&) { line.keepWork = true; }, false},
    {"--desde-cero", [](CommandLine& line, const std::string&) { line.startAnew = true; }, false},
    {"--lista", [](CommandLine& line, const std::string&) { line.list = true; }, false},
};

// In the order that the help gives them.
const std::vector<CommandSpec> kCommands = {
    {"exportar",
     nullptr,
     {"--qtemp", "--niveles", "--niveles-propuestos", "--marcos", "--sin-comprobar-cursos",
      "--ensayo", "--conservar", "--desde-cero"},
     R"(  quimbo exportar ARCHIVO.xml [--qtemp DIR] [--niveles-propuestos]
                              [--niveles CSV | --sin-comprobar-cursos] [--marcos COD[,COD]]
                              [--ensayo] [--conservar | --desde-cero]
      Séneca -> Tempario: rehace las nueve tablas de trabajo de Tempario a partir del
      archivo de Séneca, y junto a este escribe la página de revisión de la
      exportación, el mismo nombre terminado en ".revision-exportacion.html": lo que
      ha recibido Tempario, lo que ha cambiado desde las tablas que había y lo que no
      ha podido recibir tal como venía. Al terminar escribe los cambios, cuántos
      avisos hay y dónde está la página.
      --niveles CSV   archivo UTF-8 separado por ";" cuya primera línea nombra al menos
                      las columnas CLAVE, NIVEL y CURSO (en cualquier orden). Cada curso
                      recibe su nivel y su curso como si se escribieran en la ventana de
                      Niveles y Cursos; después se comprueba que no falte ninguno.
      --niveles-propuestos
                      toma como respuestas los niveles y cursos propuestos, los mismos
                      que muestra la ventana: los de la última exportación terminada y,
                      para los demás cursos, los que se deducen del nombre del curso y
                      de la tabla niveles_estudios.csv que está junto al programa. Con
                      --niveles, cada curso que nombre el CSV toma lo que este diga.
                      También se comprueba que no falte ninguno.
      --sin-comprobar-cursos
                      sigue sin comprobar niveles y cursos, como al cerrar esa ventana
                      con el aspa.
      --marcos M[,T]  uno o dos códigos de Marco Horario del archivo; obligatorio
                      cuando el archivo tiene dos o más.
      --ensayo        hace toda la exportación aparte y solo escribe su página de
                      revisión, terminada en ".ensayo-exportacion.html": muestra lo que
                      cambiaría sin tocar nada en la carpeta de intercambio.
      --conservar     conserva lo hecho en Tempario con las tablas que hay: cada
                      profesor, unidad, curso, materia, actividad o aula que sigue en
                      Séneca mantiene su abreviatura o su código, y los nuevos reciben
                      uno que no tenía nadie (tampoco quien se ha ido); cada clase que
                      sigue conserva HORAS, SESIONES, profesor, aula, TURNO, NCONEX y
                      CTAREA; se quedan las filas escritas a mano en Tempario y los
                      datos que solo rellena Tempario (MAXALUM…). Lo que no se puede
                      conservar se lista entre los avisos.
      --desde-cero    empieza de nuevo desde Séneca: rehace las tablas solo con el
                      archivo, sin nada de lo hecho en Tempario. Es lo que se hace si no
                      se da ni --conservar ni --desde-cero.
)",
     runExport},
    {"importar",
     nullptr,
     {"--qtemp"},
     R"(  quimbo importar ARCHIVO.xml [--qtemp DIR]
      Tempario -> Séneca: escribe el documento HORARIOS "ResultadoQuimbo" + nombre del
      archivo, junto al archivo elegido, y a su lado la página de revisión, el mismo
      nombre terminado en ".revision.html", para abrirla con el navegador. Al terminar
      escribe dónde están (la página, solo si se ha podido escribir) y lo que la
      revisión ha encontrado.
)",
     runImport},
    {"revisar",
     nullptr,
     {"--qtemp"},
     R"(  quimbo revisar ARCHIVO.xml [--qtemp DIR]
      revisa, sin escribir nada, lo que el archivo HORARIOS perderá o dejará vacío:
      clases de profesores que no están entre los de Séneca, clases a las que les
      faltará algún dato de Séneca (y por qué), días u horas imposibles o en fin de
      semana, dos clases a la misma hora, profesores sin ninguna clase y clases sin
      colocar. Cada «importar» deja además esta revisión, con la semana de cada
      profesor, en la página ResultadoQuimbo<nombre>.revision.html.
)",
     runReview},
    {"restaurar",
     "«restaurar» no lleva archivo: repone las tablas de la carpeta de intercambio (--qtemp DIR); "
     "puede llevar el número de las tablas que se quieren reponer (quimbo restaurar --lista).",
     {"--qtemp", "--lista"},
     R"(  quimbo restaurar [N | --lista] [--qtemp DIR]
      vuelve atrás: repone las nueve tablas de trabajo tal como estaban antes de la
      última exportación (o de la última restauración), todas a la vez. Las que
      sustituye se guardan, así que otra «restaurar» las vuelve a poner. SOLUC y los
      demás archivos de Tempario no se tocan. Se guardan al menos las diez últimas
      tablas sustituidas (y siempre las únicas con trabajo hecho en Tempario).
      --lista         muestra las tablas guardadas, una por línea: su número (1 las
                      más recientes), cuándo y desde qué archivo se sustituyeron y lo
                      que tenían.
      N               repone las tablas guardadas con ese número; «restaurar» solo
                      es «restaurar 1».
)",
     runRestore},
    {"cursos",
     nullptr,
     {"--qtemp"},
     R"(  quimbo cursos ARCHIVO.xml [--qtemp DIR]
      escribe la plantilla CLAVE;ESTUD;NIVEL;CURSO con los cursos del archivo y el
      nivel y el curso propuestos para cada uno (primero los de la última exportación
      terminada con esa carpeta de intercambio), para revisarla y usarla con --niveles.
)",
     listCourses},
    {"marcos",
     nullptr,
     {},
     R"(  quimbo marcos ARCHIVO.xml
      lista los Marcos Horarios del archivo: código, nombre, fechas y número de tramos.
)",
     listFrames},
};

}  // namespace

// Returns the table itself, in the order the checks of a command line meet the options, not sorted
// by name.
const std::vector<OptionSpec>& optionTable() {
    return kOptions;
}

// Returns the table itself, in the order the help lists the commands.
const std::vector<CommandSpec>& commandTable() {
    return kCommands;
}

// Linear search by exact string equality, so "--Qtemp" or "--qtemp=DIR" does not match "--qtemp"
// and yields nullptr.
const OptionSpec* optionNamed(const std::string& name) {
    const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                    [&](const OptionSpec& option) { return option.name == name; });
    // &*found turns the iterator into a pointer into kOptions, which stays valid because the table
    // lives as long as the program.
    return found == kOptions.end() ? nullptr : &*found;
}

// Same exact-match search over the commands: "exportar" yields the first entry, while "export" or
// "Exportar" yields nullptr.
const CommandSpec* commandNamed(const std::string& name) {
    const auto found =
        std::find_if(kCommands.begin(), kCommands.end(),
                     [&](const CommandSpec& command) { return command.name == name; });
    return found == kCommands.end() ? nullptr : &*found;
}

// Checks only this command's own list: "marcos" has an empty list, so it takes nothing, while
// "restaurar" takes "--qtemp" and "--lista" but not "--ensayo".
bool CommandSpec::takes(const std::string& option) const {
    return std::find(options.begin(), options.end(), option) != options.end();
}

// Rebuilt on each call from the constants, so adding a command to kCommands adds its help with no
// other change.
std::string helpText() {
    std::string text = kHelpOpening;
    // Each help raw string ends in a newline, so plain concatenation keeps every command's block
    // on its own lines.
    for (const CommandSpec& command : kCommands) {
        text += command.help;
    }
    return text + kHelpClosing;
}

}  // namespace quimbo::cli
