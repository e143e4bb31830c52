#pragma once

// The start that both run drivers share: the Séneca file chosen, then loaded or refused with a
// message that names it.

#include <optional>
#include <string>

#include "app/process_state.hpp"
#include "app/seam.hpp"
#include "seneca/exchange_reading.hpp"

namespace quimbo::app {

// Why `file` cannot be read as a Séneca file before opening it: it is a folder, or there is
// nothing there ("No existe archivo"); nothing when it is a file.
std::optional<std::string> notAFile(const std::string& file);

// The first steps that both runs share: the file dialog, then notAFile's message when the path
// is no file (in host mode also the state's `resultado` -1 and closing). A cancel ends the run
// silently and leaves the state's `rutaXml` as it was (in host mode `resultado` -1 and closing,
// without a message).
// Returns how the run ends when it ends there, nothing when it goes on.
std::optional<RunOutcome> chooseExistingFile(ProcessState& state, Seam& seam);

// Why a loaded file cannot be taken as a Séneca exchange file (not well-formed, or without
// /SERVICIO/BLOQUE_DATOS with data), naming it; nothing when it can.
std::optional<std::string> refusalOf(const std::string& file, const access::XmlLoadResult& loaded,
                                     const seneca::ExchangeDocument& document);

// Loads the state's `rutaXml` into a new `documentoXml` and reads its groups into a new `school`;
// refuses, with a message naming the file, one that is not well-formed or has no
// /SERVICIO/BLOQUE_DATOS with data. `nothingDone` ends the message.
bool loadSenecaFile(ProcessState& state, Seam& seam, const std::string& nothingDone);

}  // namespace quimbo::app
