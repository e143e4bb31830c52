#pragma once

// The batch tool's commands, one file each: what each does once its command line is read. The
// command table names them, their options and their help.

#include <ostream>

#include "cli/command_line.hpp"

namespace quimbo::cli {

int runExport(const CommandLine& line, std::ostream& out, std::ostream& err);    // exportar
int runImport(const CommandLine& line, std::ostream& out, std::ostream& err);    // importar
int runReview(const CommandLine& line, std::ostream& out, std::ostream& err);    // revisar
int runRestore(const CommandLine& line, std::ostream& out, std::ostream& err);   // restaurar
int listCourses(const CommandLine& line, std::ostream& out, std::ostream& err);  // cursos
int listFrames(const CommandLine& line, std::ostream& out, std::ostream& err);   // marcos

}  // namespace quimbo::cli
