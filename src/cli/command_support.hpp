#pragma once

// What the batch tool's commands share: the file as messages name it, the places a run uses, the
// Séneca file read for a listing, and the list of its time frames.

#include <memory>
#include <ostream>
#include <string>

#include "app/seam.hpp"
#include "cli/command_line.hpp"
#include "seneca/school.hpp"

namespace quimbo::cli {

// The file as the messages name it: in full, unless the full path would pass the system's limit
// on a path, which the path as given (relative to the current folder) does not.
std::string absoluteUtf8(const std::string& file);

// The exchange directory of --qtemp (or the usual one) and the program's directory.
app::Environment environmentFor(const CommandLine& line);

// The school of the Séneca file of the command line, read for the listing commands; nothing, once
// `err` has been told the file and why, when the runs would refuse it.
std::unique_ptr<seneca::School> readSenecaFile(const CommandLine& line, std::ostream& err);

// How many slots the frame of `code` has in the school.
std::size_t slotsOf(const seneca::School& school, const std::string& code);

// The frames of the school, one line each with code, name, dates and slots, for the error output.
void printFrameList(const seneca::School& school, std::ostream& err);

}  // namespace quimbo::cli
