#pragma once

// What the batch tool's commands share: the file as messages name it, the places a run uses, the
// Séneca file read for a listing, and the list of its time frames.

#include <memory>
#include <ostream>
#include <string>

#include "app/seam.hpp"
#include "cli/command_line.hpp"
#include "seneca/exchange_document.hpp"

namespace quimbo::cli {

// The file as the messages name it: in full, unless the full path would pass the system's limit
// on a path, which the path as given (relative to the current folder) does not.
std::string absoluteUtf8(const std::string& file);

// The exchange directory of --qtemp (or the usual one) and the program's directory.
app::Environment environmentFor(const CommandLine& line);

// The Séneca file of the command line read for the listing commands; nothing, once `err` has
// been told the file and why, when the runs would refuse it.
std::unique_ptr<seneca::ExchangeDocument> readSenecaFile(const CommandLine& line,
                                                         std::ostream& err);

// How many slots the frame of `code` has in the file.
std::size_t slotsOf(const seneca::ExchangeDocument& document, const std::string& code);

// The frames of the file, one line each with code, name, dates and slots, for the error output.
void printFrameList(const seneca::ExchangeDocument& document, std::ostream& err);

}  // namespace quimbo::cli
