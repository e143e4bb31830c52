#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "levels/level_proposals.hpp"

namespace quimbo::cli {

using exporting::LevelAndGrade;

// The --niveles answers by CLAVE. Read from a ";"-separated file (UTF-8, UTF-16 with its mark or
// ANSI, as Windows tools save it) whose first line names at least CLAVE, NIVEL and CURSO, in any
// order. Throws quimbo::Error naming the file otherwise.
std::map<std::string, LevelAndGrade> readLevelAnswers(const std::filesystem::path& file);
std::map<std::string, LevelAndGrade> parseLevelAnswers(const std::string& content,
                                                       const std::string& label);

}  // namespace quimbo::cli
