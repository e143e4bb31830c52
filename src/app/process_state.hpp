#pragma once

// What the process keeps from one run to the next (host mode, result, chosen file, its envelope and
// school, the subjects' registration lists): one object of the core, held by whichever front end
// runs.

#include <cstdint>
#include <memory>
#include <string>

#include "export/subject_registry.hpp"
#include "seneca/exchange_document.hpp"
#include "seneca/school.hpp"

namespace quimbo::app {

// The state that the main window owns for the whole process.
struct ProcessState {
    std::int32_t modoAnfitrion = 0;  // 2 once embedded in Tempario's window
    std::int32_t resultado = 0;      // handed to Tempario: 0 nothing, 1 finished, -1 no file
    std::string rutaXml;             // UTF-8 path of the Séneca file last chosen
    bool reintento = false;          // set when a step shows its dialog again; never cleared
    // The chosen file's envelope: its declaration, which the HORARIOS file repeats, and the text
    // that leads its data block. Its groups have gone into `school`.
    std::unique_ptr<seneca::ExchangeDocument> documentoXml;
    // What the chosen file says of the school, read once when the file is loaded.
    std::unique_ptr<seneca::School> school;
    exporting::SubjectRegistry registroMaterias;

    // ModoAnfitrion's value once the window is embedded in Tempario's: the number of arguments
    // that Tempario starts the program with.
    static constexpr std::int32_t kHostMode = 2;

    void enterHostMode() { modoAnfitrion = kHostMode; }
    bool inHostMode() const { return modoAnfitrion == kHostMode; }
};

}  // namespace quimbo::app
