#pragma once

// The question an export asks before the course dialog when the working tables in place hold work
// done in Tempario: keep it, start anew from Séneca, see what would change, or cancel.

#include <filesystem>
#include <optional>
#include <string>

namespace quimbo::app {

// The answers' captions, as the window shows them; "Cancelar" first.
inline constexpr const char* kConservarLoHecho = "Conservar lo hecho en Tempario";
inline constexpr const char* kEmpezarDeNuevo = "Empezar de nuevo desde Séneca";
inline constexpr const char* kVerQueCambiaria = "Ver qué cambiaría";

// The question for the working tables that an export into `qtemp` will find; nothing when they hold
// no work done in Tempario (or are not there). When they cannot be read, the question says so and
// still asks. Throws quimbo::Error, writing nothing there, where the export would stop: no such
// folder, another run using it, a table held by Tempario.
std::optional<std::string> temparioWorkQuestion(const std::filesystem::path& qtemp);

}  // namespace quimbo::app
